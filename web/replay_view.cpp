#include "web/replay_view.h"

#include "web/page_calls.h"

namespace web {

ReplayView::ReplayView(OpenedJournal& openedJournal) : opened(openedJournal), lastWait(wallNow()) {}

ReplayView::~ReplayView()
{
    while (!boxes.empty()) {
        closeBox();
    }
}

std::int64_t ReplayView::wallNow()
{
    return static_cast<std::int64_t>(qx_page_now());
}

void ReplayView::show()
{
    screen.show();
}

void ReplayView::openBox(const headless::MessageBoxRecord& box)
{
    boxes.push_back(screen.openBox(box));
}

void ReplayView::closeBox()
{
    screen.closeBox(boxes.back());
    boxes.pop_back();
}

void ReplayView::sayInPassing(const std::string& sentence)
{
    qx_page_replay_said(sentence.data(), static_cast<int>(sentence.size()));
}

bool ReplayView::viewerClosed(int timeoutMs)
{
    if (timeoutMs > 0 || wallNow() - lastWait >= lookMs) {
        qx_page_wait(timeoutMs);
        lastWait = wallNow();
    }
    PageEvent event{};
    while (qx_page_take_event(&event) != 0) {
        if (event.kind == PageEvent::closeClicked ||
            (event.kind == PageEvent::replayOpened && opened.take(event.number))) {
            return true;
        }
    }
    return false;
}

}  // namespace web
