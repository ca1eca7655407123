# Praat's pitch of a sound file, one line per analysis frame: the frame's
# time in seconds and its f0 in Hz, 0 where Praat finds the frame unvoiced.
# praat --run praat_pitch.praat SOUND OUT TIMESTEP FLOOR CEILING
form Pitch of a sound
  sentence sound
  sentence out
  positive timestep 0.01
  positive floor 75
  positive ceiling 500
endform
Read from file: sound$
To Pitch: timestep, floor, ceiling
frames = Get number of frames
writeFile: out$, ""
for i to frames
  t = Get time from frame number: i
  f = Get value in frame: i, "Hertz"
  if f = undefined
    f = 0
  endif
  appendFileLine: out$, fixed$(t, 9), " ", fixed$(f, 6)
endfor
