# Speech with a known f0: the sound's own pulses (a Manipulation at FLOOR
# .. CEILING), its pitch tier replaced by the PitchTier in TIER, and the
# result resynthesised by overlap-add.  Its voiced stretches are the
# source's; its f0 there is the tier's.  The samples go to standard output,
# one a line after the sampling rate: a script that writes files needs a
# trust flag in Praat 7, which older Praats do not know.
# praat --run pitch_truth.praat SOUND TIER FLOOR CEILING
form Known pitch
  sentence sound
  sentence tier
  positive floor 75
  positive ceiling 600
endform
sound = Read from file: sound$
manipulation = To Manipulation: 0.01, floor, ceiling
contour = Read from file: tier$
selectObject: manipulation
plusObject: contour
Replace pitch tier
selectObject: manipulation
result = Get resynthesis (overlap-add)
n = Get number of samples
rate = Get sampling frequency
writeInfoLine: rate
for i to n
  value = Get value at sample number: 1, i
  appendInfoLine: fixed$(value, 9)
endfor
