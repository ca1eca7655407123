// The fixed texts with which meanscale ends a call.  Scripts that call the
// module and the tests match them word for word, so each stays exactly as it
// stands, odd wording included: the prefix is CUMSUM_INPLACE, not the
// module's name.
#ifndef LAGDOMAIN_MEANSCALE_MESSAGES_H
#define LAGDOMAIN_MEANSCALE_MESSAGES_H

namespace meanscale_messages {

constexpr char count[] = "CUMSUM_INPLACE takes 1 input argument";
constexpr char x_class[] = "CUMSUM_INPLACE: X should be doubles";
constexpr char empty[] = "CUMSUM_INPLACE: input matrix is empty";
constexpr char too_many_elements[] = "CUMSUM_INPLACE: X should have fewer than 2^31 elements";

inline constexpr const char *all[] = {count, x_class, empty, too_many_elements};

}  // namespace meanscale_messages

#endif
