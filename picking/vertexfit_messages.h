// The fixed texts with which vertexfit ends a call.  Scripts that call the
// module and the tests match them word for word, so each stays exactly as it
// stands, odd wording included: the camel-case prefix, the period that ends
// the input-count message, and the row message without any prefix.
#ifndef PICKING_VERTEXFIT_MESSAGES_H
#define PICKING_VERTEXFIT_MESSAGES_H

namespace vertexfit_messages {

constexpr char count[] = "vertexFit requires one input argument.";
constexpr char output_count[] = "vertexFit requires one or two output arguments";
constexpr char x_class[] = "vertexFit requires that X be a matrix of doubles";
constexpr char too_many_elements[] = "vertexFit requires that X have fewer than 2^31 elements";
constexpr char too_few_rows[] = "number of rows should be 3 or more";

inline constexpr const char *all[] = {count, output_count, x_class, too_many_elements, too_few_rows};

}  // namespace vertexfit_messages

#endif
