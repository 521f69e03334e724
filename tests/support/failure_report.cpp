/*
 * Hands out the stream for each failure's text; failures past the limit go to a stream that is
 * emptied each time, and only their number reaches str().
 */
#include "tests/support/failure_report.h"

std::ostringstream& FailureReport::add()
{
    ++failures;
    if (failures > kept) {
        discarded.str("");
        return discarded;
    }
    if (failures > 1) {
        text << '\n';
    }
    return text;
}

std::string FailureReport::str() const
{
    std::string result = text.str();
    if (failures > kept) {
        result += "\n... and " + std::to_string(failures - kept) + " more";
    }
    return result;
}
