# Praat's pitch of a list of sound files, one line per analysis frame on
# standard output: the file's number in the list, the frame's time in
# seconds (Praat's clock: sample 1 at half a sample period) and its f0 in
# Hz, 0 where Praat finds the frame unvoiced.  METHOD is ac
# (autocorrelation) or cc (cross-correlation), each with Praat's standard
# settings but for the time step, floor and ceiling given.  Printing needs
# no trust flag in any Praat, and one run for many files saves the start-up.
# praat --run pitch_frames.praat LIST METHOD TIMESTEP FLOOR CEILING
form Pitch frames of sound files
  sentence list
  word method ac
  positive timestep 0.01
  positive floor 75
  positive ceiling 500
endform
files = Read Strings from raw text file: list$
n = Get number of strings
writeInfo: ""
for j to n
  selectObject: files
  file$ = Get string: j
  sound = Read from file: file$
  if method$ = "ac"
    pitch = To Pitch (ac): timestep, floor, 15, "no", 0.03, 0.45, 0.01, 0.35, 0.14, ceiling
  elsif method$ = "cc"
    pitch = To Pitch (cc): timestep, floor, 15, "no", 0.03, 0.45, 0.01, 0.35, 0.14, ceiling
  else
    exitScript: "method should be ac or cc"
  endif
  frames = Get number of frames
  for i to frames
    t = Get time from frame number: i
    f = Get value in frame: i, "Hertz"
    if f = undefined
      f = 0
    endif
    appendInfoLine: j, " ", fixed$(t, 9), " ", fixed$(f, 6)
  endfor
  removeObject: sound, pitch
endfor
