#include "headless/message_boxes.h"

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "headless/control.h"
#include "headless/message_queue.h"
#include "headless/run_control.h"
#include "headless/window_table.h"

namespace headless::layer {

namespace {

// What the platform shows as the caption when none is passed.
constexpr char defaultCaption[] = "Error";

using BoxHandler = std::function<int(const MessageBoxRecord&)>;

// A deque, so that the record a handler holds stays put while nested boxes are added.
struct BoxTable {
    std::deque<MessageBoxRecord> records;
    std::vector<std::size_t> open;  // indices into records, innermost last
    std::vector<MessageBoxRecord> copy;  // what messageBoxes() hands out
    bool copyStale = false;
    BoxHandler handler;
};

BoxTable& boxes()
{
    static BoxTable table;
    return table;
}

void setOwnerDisabled(HWND owner, bool disabled)
{
    if (Window* window = findWindow(owner); window != nullptr) {
        window->disabledBy += disabled ? 1 : (window->disabledBy > 0 ? -1 : 0);
    }
}

}  // namespace

bool giveKeyToBox(UINT key)
{
    BoxTable& table = boxes();
    const HWND main = headless::mainWindow();
    for (auto index = table.open.rbegin(); index != table.open.rend(); ++index) {
        MessageBoxRecord& record = table.records[*index];
        if (main != nullptr && record.owner == main) {
            record.keysReceived.push_back(key);
            table.copyStale = true;
            return true;
        }
    }
    return false;
}

void clearMessageBoxes()
{
    boxes() = BoxTable{};
}

}  // namespace headless::layer

namespace headless {

void onMessageBox(std::function<int(const MessageBoxRecord&)> handler)
{
    layer::boxes().handler = std::move(handler);
}

const std::vector<MessageBoxRecord>& messageBoxes()
{
    layer::BoxTable& table = layer::boxes();
    if (table.copyStale) {
        table.copy.assign(table.records.begin(), table.records.end());
        table.copyStale = false;
    }
    return table.copy;
}

int openMessageBoxes()
{
    return static_cast<int>(layer::boxes().open.size());
}

}  // namespace headless

using namespace headless::layer;

extern "C" {

// Modal: the box's own loop runs on this thread while it is open, so messages
// already waiting and every timer tick the handler lets pass reach their windows.
// The owner is disabled until the box closes. The handler's answer is the button chosen.
int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    BoxTable& table = boxes();
    table.records.push_back(headless::MessageBoxRecord{owner, text == nullptr ? "" : text,
                                             caption == nullptr ? defaultCaption : caption, type,
                                             headless::now(), {}, 0, true});
    const std::size_t index = table.records.size() - 1;
    table.open.push_back(index);
    table.copyStale = true;
    setOwnerDisabled(owner, true);
    if (headless::RunObserver* observer = runObserver(); observer != nullptr) {
        observer->boxOpened(table.records[index]);
    }

    const ScriptMode before = enterScriptMode(ScriptMode::dispatching);
    dispatchWaitingMessages();
    const BoxHandler handler = table.handler;
    const int answer = handler ? handler(table.records[index]) : IDOK;
    if (headless::RunObserver* observer = runObserver(); observer != nullptr && !table.open.empty() &&
        table.open.back() == index) {
        observer->boxAnswered(table.records[index], answer);
    }
    enterScriptMode(before);

    // A handler that reset the layer has taken the box away with everything else.
    if (table.open.empty() || table.open.back() != index) {
        return answer;
    }
    headless::MessageBoxRecord& record = table.records[index];
    record.answer = answer;
    record.open = false;
    table.open.pop_back();
    table.copyStale = true;
    setOwnerDisabled(owner, false);
    return answer;
}

}  // extern "C"
