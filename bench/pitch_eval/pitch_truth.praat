# Speech with a known f0: the sound's own pulses (a Manipulation at FLOOR
# .. CEILING), its pitch tier replaced by the PitchTier in TIER, and the
# result resynthesised by overlap-add into OUT (a WAV file).  Its voiced
# stretches are the source's; its f0 there is the tier's.
# praat --run pitch_truth.praat SOUND TIER OUT FLOOR CEILING
form Known pitch
  sentence sound
  sentence tier
  sentence out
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
Save as WAV file: out$
