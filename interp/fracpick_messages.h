// The fixed texts with which fracpick ends a call.  Scripts that call the
// module and the tests match them word for word, so each stays exactly as it
// stands, odd wording included: IDX's class message calls it Y.
#ifndef INTERP_FRACPICK_MESSAGES_H
#define INTERP_FRACPICK_MESSAGES_H

namespace fracpick_messages {

constexpr char count[] = "FRACPICK takes 2 input arguments";
constexpr char x_class[] = "FRACPICK: X should be doubles";
constexpr char idx_class[] = "FRACPICK: Y should be doubles";
// X's refusal is the module's one for a matrix of 2^31 elements or more.
constexpr char too_many_elements[] = "FRACPICK: X should have fewer than 2^31 elements";
constexpr char idx_too_many_elements[] = "FRACPICK: IDX should have fewer than 2^31 elements";
constexpr char not_columns[] = "FRACPICK: X and IDX should be column vectors";
constexpr char too_few_samples[] = "FRACPICK: X should have at least two samples";

inline constexpr const char *all[] = {count,       x_class,        idx_class,      too_many_elements,
                                      idx_too_many_elements, not_columns, too_few_samples};

}  // namespace fracpick_messages

#endif
