// The fixed texts with which slidetotal ends a call.  Scripts that call the
// module and the tests match them word for word, so each stays exactly as it
// stands.
#ifndef RUNNING_SLIDETOTAL_MESSAGES_H
#define RUNNING_SLIDETOTAL_MESSAGES_H

namespace slidetotal_messages {

constexpr char count[] = "SLIDETOTAL takes 2 input arguments";
constexpr char x_class[] = "SLIDETOTAL: X should be doubles";
constexpr char n_class[] = "SLIDETOTAL: N should be doubles";
constexpr char too_many_elements[] = "SLIDETOTAL: X should have fewer than 2^31 elements";
constexpr char n_not_scalar[] = "SLIDETOTAL: N should be a scalar";
constexpr char too_few_rows[] = "SLIDETOTAL: X should have at least N rows";
constexpr char n_below_one[] = "SLIDETOTAL: N should be at least 1";

inline constexpr const char *all[] = {count, x_class, n_class, too_many_elements, n_not_scalar, too_few_rows,
                                      n_below_one};

}  // namespace slidetotal_messages

#endif
