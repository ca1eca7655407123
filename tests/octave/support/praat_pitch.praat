# Praat's pitch of a sound file, one line per analysis frame on standard
# output: the frame's time in seconds and its f0 in Hz, 0 where Praat finds
# the frame unvoiced.  The lines go to Praat's Info window, which a script
# run from the command line writes to standard output: a script that writes
# files needs --FULL-TRUST in Praat 7, which older Praats do not know.
# praat --run praat_pitch.praat SOUND TIMESTEP FLOOR CEILING
form Pitch of a sound
  sentence sound
  positive timestep 0.01
  positive floor 75
  positive ceiling 500
endform
Read from file: sound$
To Pitch: timestep, floor, ceiling
frames = Get number of frames
writeInfo: ""
for i to frames
  t = Get time from frame number: i
  f = Get value in frame: i, "Hertz"
  if f = undefined
    f = 0
  endif
  appendInfoLine: fixed$(t, 9), " ", fixed$(f, 6)
endfor
