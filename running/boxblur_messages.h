// The fixed texts with which boxblur ends a call.  Scripts that call the
// module and the tests match them word for word, so each stays exactly as it
// stands, odd wording included ("at least 2 and most 4").
#ifndef RUNNING_BOXBLUR_MESSAGES_H
#define RUNNING_BOXBLUR_MESSAGES_H

namespace boxblur_messages {

constexpr char count[] = "BOXBLUR takes at least 2 and most 4 input arguments";
constexpr char output_count[] = "BOXBLUR allows at most 1 output argument";
constexpr char x_class[] = "BOXBLUR: X should be a column vector or matrix of doubles";
constexpr char too_many_elements[] = "BOXBLUR: X should have fewer than 2^31 elements";
constexpr char smooth[] = "BOXBLUR: SMOOTH should be a positive scalar";
constexpr char npasses[] = "BOXBLUR: NPASSES should be a positive scalar";
constexpr char too_large[] = "BOXBLUR: SMOOTH and NPASSES are too large for X";

inline constexpr const char *all[] = {count, output_count, x_class, too_many_elements, smooth, npasses, too_large};

}  // namespace boxblur_messages

#endif
