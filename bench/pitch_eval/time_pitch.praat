# Seconds Praat's To Pitch (ac) takes on a sound file (reading excluded),
# best of RUNS, printed on standard output with the sound's duration.
# praat --run time_pitch.praat SOUND RUNS TIMESTEP FLOOR CEILING
form Time To Pitch
  sentence sound
  positive runs 3
  positive timestep 0.01
  positive floor 75
  positive ceiling 500
endform
sound = Read from file: sound$
duration = Get total duration
best = 1e30
for run to runs
  selectObject: sound
  stopwatch
  pitch = To Pitch (ac): timestep, floor, 15, "no", 0.03, 0.45, 0.01, 0.35, 0.14, ceiling
  seconds = stopwatch
  removeObject: pitch
  if seconds < best
    best = seconds
  endif
endfor
writeInfoLine: fixed$(best, 6), " ", fixed$(duration, 6)
