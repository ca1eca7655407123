# Reads a PitchTier text file and prints what Praat made of it on standard
# output: the number of points, then one line per point (time in seconds,
# f0 in Hz), then the time domain.  A script run from the command line
# prints its Info window to standard output.
# praat --run praat_pitchtier.praat FILE
form Read a PitchTier
  sentence file
endform
Read from file: file$
n = Get number of points
writeInfoLine: n
for i to n
  t = Get time from index: i
  f = Get value at index: i
  appendInfoLine: fixed$(t, 9), " ", fixed$(f, 6)
endfor
xmin = Get start time
xmax = Get end time
appendInfoLine: fixed$(xmin, 9), " ", fixed$(xmax, 9)
