// Forked worker processes that take tasks one at a time and answer each with
// bytes over a pipe.
//
// The program keeps process-wide state, so tasks run in processes of their own
// rather than in threads. Each worker gets the next task as soon as it has
// answered the last one, so short and long tasks spread over the workers. A
// worker that dies is reported with the task it held, and another takes its
// place. A stopping signal (Ctrl+C, SIGTERM or SIGHUP: run/stop_signals.h),
// noted before the pool or while it runs, hands out no more tasks and asks each
// worker to end the task in hand early (SIGUSR1, which makes stopRequested()
// true in it); the answers that come within two seconds are still received,
// then every worker is stopped and reaped before the pool returns. A second
// one stops them at once. The workers ignore the stopping signals, which a
// terminal or a scheduler sends them too.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct WorkerAnswer {
    std::optional<std::int64_t> task;  // empty for a worker that died between tasks
    bool answered;                     // false: the worker died, and why is the text
    std::string text;
};

enum class PoolEnd { finished, interrupted, stopped };

struct PoolSetup {
    int workers;
    std::int64_t firstTask;
    std::int64_t taskCount;
    // Runs in a worker: the answer to one task.
    std::function<std::string(std::int64_t task)> work;
    // Runs in the parent for each answer and each death, as they come; false stops the run.
    std::function<bool(const WorkerAnswer&)> receive;
};

// Hands out every task and waits for its answer; stopped when receive said so,
// interrupted by a stopping signal. Tasks not handed out by then are never run.
PoolEnd runWorkerPool(const PoolSetup& setup);

// In a worker: whether the parent has asked it to end its task early.
bool stopRequested();
