// The fixed texts with which troughpick and troughpick2 end a call: the two
// share them, prefix included.  Scripts that call the modules and the tests
// match them word for word, so each stays exactly as it stands, odd wording
// included ("bounds are out of bounds", "T should be double").
// What comes before each (a printed line, the outputs' creation) is stated
// with the modules' tests, in tests/facts/dip.h.
#ifndef PICKING_TROUGHPICK_MESSAGES_H
#define PICKING_TROUGHPICK_MESSAGES_H

namespace troughpick_messages {

constexpr char count[] = "TROUGHPICK requires 3 input arguments";
constexpr char d_class[] = "TROUGHPICK: D should be doubles";
constexpr char b_class[] = "TROUGHPICK: B should be doubles";
constexpr char t_class[] = "TROUGHPICK: T should be double";
constexpr char too_many_elements[] = "TROUGHPICK: input matrices should have fewer than 2^31 elements";
constexpr char b_size[] = "TROUGHPICK: B should be a size 2 vector";
constexpr char t_size[] = "TROUGHPICK: T should be scalar";
constexpr char bounds[] = "TROUGHPICK: bounds are out of bounds";

inline constexpr const char *all[] = {count, d_class, b_class, t_class, too_many_elements, b_size, t_size, bounds};

}  // namespace troughpick_messages

#endif
