/*
 * Forwards each journal line to the page by pointer and length.
 */
#include "web/page_sink.h"

#include "web/page_calls.h"

namespace web {

void PageSink::write(const std::string& line)
{
    qx_page_journal_line(line.data(), static_cast<int>(line.size()));
}

}  // namespace web
