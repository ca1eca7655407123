// The fixed texts with which lowspot ends a call.  Scripts that call the
// module and the tests match them word for word, so each stays exactly as it
// stands, odd wording included: INTERVAL's class message names X and has no
// colon, and so has the row message.
#ifndef PICKING_LOWSPOT_MESSAGES_H
#define PICKING_LOWSPOT_MESSAGES_H

namespace lowspot_messages {

constexpr char count[] = "LOWSPOT requires two input arguments";
constexpr char output_count[] = "LOWSPOT requires one output argument";
constexpr char x_class[] = "LOWSPOT: X should be matrix of doubles";
constexpr char interval_class[] = "LOWSPOT X should be matrix of doubles";
constexpr char too_many_elements[] = "LOWSPOT: input matrices should have fewer than 2^31 elements";
constexpr char not_row[] = "LOWSPOT X should be row vector";
constexpr char interval_size[] = "LOWSPOT: INTERVAL should be of same size as X";

inline constexpr const char *all[] = {count,   output_count, x_class, interval_class, too_many_elements,
                                      not_row, interval_size};

}  // namespace lowspot_messages

#endif
