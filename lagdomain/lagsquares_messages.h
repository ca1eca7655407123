// The fixed texts with which lagsquares ends a call.  Scripts that call the
// module and the tests match them word for word, so each stays exactly as it
// stands, odd wording included ("N should double").
// What comes before each (a printed line, the outputs' creation) is stated
// with the module's tests, in tests/facts/lagsquares.cpp.
#ifndef LAGDOMAIN_LAGSQUARES_MESSAGES_H
#define LAGDOMAIN_LAGSQUARES_MESSAGES_H

namespace lagsquares_messages {

constexpr char count[] = "LAGSQUARES takes 4 or 5 input arguments";
constexpr char x_class[] = "LAGSQUARES: X should be doubles";
constexpr char y_class[] = "LAGSQUARES: Y should be doubles";
constexpr char r_class[] = "LAGSQUARES: R should be doubles";
constexpr char lags_class[] = "LAGSQUARES: LAGS should be doubles";
constexpr char n_class[] = "LAGSQUARES: N should double";
constexpr char n_empty[] = "LAGSQUARES: N should not be empty";
constexpr char too_many_elements[] = "LAGSQUARES: input matrices should have fewer than 2^31 elements";
constexpr char not_columns[] = "LAGSQUARES: X and Y should be column vectors";
constexpr char column_counts[] = "LAGSQUARES: result and lag matrices should have same number of columns";
constexpr char lags_rows[] = "LAGSQUARES: lags should be a two row matrix";
constexpr char empty[] = "LAGSQUARES: one of the input matrices is empty";
constexpr char negative_lag[] = "LAGSQUARES: LAGS should be non-negative";
constexpr char block_too_large[] = "LAGSQUARES: mr*N is too large";
constexpr char y_short[] = "LAGSQUARES: Y data too short";
constexpr char x_short[] = "LAGSQUARES: X data too short";

inline constexpr const char *all[] = {count,       x_class,       y_class,   r_class, lags_class,
                                      n_class,     n_empty,       too_many_elements,  not_columns,
                                      column_counts, lags_rows,   empty,     negative_lag,
                                      block_too_large, y_short,   x_short};

}  // namespace lagsquares_messages

#endif
