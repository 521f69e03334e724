#include "tools/autoplay_sim/run/worker_pool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <utility>

#include "tools/autoplay_sim/io/fd_io.h"
#include "tools/autoplay_sim/run/stop_signals.h"

namespace {

// How long the workers have, once stopped, to answer with the tasks they cut short.
constexpr auto windDownTime = std::chrono::seconds(2);
// What the parent sends a worker to have its task ended early.
constexpr int stopSignal = SIGUSR1;
constexpr std::int64_t nanosecondsPerSecond = 1000000000;

volatile std::sig_atomic_t stopAsked = 0;

extern "C" void noteStop(int)
{
    stopAsked = 1;
}

// While the pool runs, a stopping signal (Ctrl+C, SIGTERM, SIGHUP) is only
// noted, and only while the parent waits for its workers; a write to a worker
// that has died fails instead of ending the parent. The stop signal stays
// blocked in the parent, and a new worker has it blocked until its handler is
// in place.
class PoolSignals {
public:
    PoolSignals()
    {
        sigset_t blocked;
        sigemptyset(&blocked);
        for (const int signal : StopSignals::stopping) {
            sigaddset(&blocked, signal);
        }
        sigaddset(&blocked, stopSignal);
        sigprocmask(SIG_BLOCK, &blocked, &outside);
        waiting = outside;
        sigaddset(&waiting, stopSignal);
        for (const int signal : StopSignals::stopping) {
            sigdelset(&waiting, signal);
        }
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &previousPipe);
    }
    ~PoolSignals()
    {
        sigaction(SIGPIPE, &previousPipe, nullptr);
        sigprocmask(SIG_SETMASK, &outside, nullptr);
    }
    PoolSignals(const PoolSignals&) = delete;
    PoolSignals& operator=(const PoolSignals&) = delete;

    const sigset_t& whileWaiting() const
    {
        return waiting;
    }
    // A worker ignores the stopping signals, which a terminal sends it too, and
    // a scheduler sends every process of its job: the parent stops it. The stop
    // signal only notes that it came.
    void setUpWorker() const
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        for (const int signal : StopSignals::stopping) {
            sigaction(signal, &ignore, nullptr);
        }
        struct sigaction note {};
        note.sa_handler = noteStop;
        note.sa_flags = SA_RESTART;
        sigemptyset(&note.sa_mask);
        sigaction(stopSignal, &note, nullptr);
        sigset_t worker = outside;
        sigdelset(&worker, stopSignal);
        sigprocmask(SIG_SETMASK, &worker, nullptr);
    }

private:
    StopSignals noted;
    sigset_t outside;
    sigset_t waiting;
    struct sigaction previousPipe {};
};

struct Worker {
    int number = 0;  // counted from 1 over the whole run, replacements included
    pid_t pid = -1;
    int commands = -1;  // the parent's end: task numbers go out
    int answers = -1;   // the parent's end: answers come in, each after its size
    std::optional<std::int64_t> task;
    std::string received;
};

void closeEnd(int& fd)
{
    if (fd >= 0) {
        close(fd);
        fd = -1;
    }
}

// The worker's side: a task number in, its answer out, until the parent closes the pipe.
[[noreturn]] void serve(const std::function<std::string(std::int64_t)>& work, int commands, int answers)
{
    std::int64_t task = 0;
    while (readAll(commands, &task, sizeof task)) {
        const std::string answer = work(task);
        const std::uint64_t size = answer.size();
        if (!writeAll(answers, &size, sizeof size) || !writeAll(answers, answer.data(), answer.size())) {
            _exit(1);
        }
    }
    _exit(0);
}

// "" when the worker could start; otherwise why not.
std::string startWorker(Worker& worker, std::vector<Worker>& all, const PoolSetup& setup, const PoolSignals& signals)
{
    int commands[2];
    int answers[2];
    if (pipe(commands) != 0) {
        return std::string("cannot make a pipe for a worker: ") + std::strerror(errno);
    }
    if (pipe(answers) != 0) {
        const std::string why = std::string("cannot make a pipe for a worker: ") + std::strerror(errno);
        close(commands[0]);
        close(commands[1]);
        return why;
    }
    const pid_t parent = getpid();
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        // Only the parent may hold the other workers' pipes, or they would never see their end.
        for (Worker& other : all) {
            closeEnd(other.commands);
            closeEnd(other.answers);
        }
        close(commands[1]);
        close(answers[0]);
        // A worker never outlives the parent.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) {
            _exit(1);
        }
        signals.setUpWorker();
        serve(setup.work, commands[0], answers[1]);
    }
    const int forkError = errno;
    close(commands[0]);
    close(answers[1]);
    if (pid < 0) {
        close(commands[1]);
        close(answers[0]);
        return std::string("cannot start a worker: ") + std::strerror(forkError);
    }
    worker.pid = pid;
    worker.commands = commands[1];
    worker.answers = answers[0];
    worker.task.reset();
    worker.received.clear();
    return "";
}

// Waits for a worker whose answers have ended; "" for a worker that ended as it should.
std::string reap(Worker& worker)
{
    closeEnd(worker.commands);
    closeEnd(worker.answers);
    int status = 0;
    while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
    const std::string who = "worker " + std::to_string(worker.number) + " (pid " + std::to_string(worker.pid) + ")";
    worker.pid = -1;
    if (WIFSIGNALED(status)) {
        return who + " was killed by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) +
               ")";
    }
    if (WEXITSTATUS(status) != 0) {
        return who + " exited with status " + std::to_string(WEXITSTATUS(status));
    }
    return worker.task ? who + " ended without answering" : "";
}

void stopAll(std::vector<Worker>& workers)
{
    for (Worker& worker : workers) {
        if (worker.pid > 0) {
            kill(worker.pid, SIGKILL);
        }
    }
    for (Worker& worker : workers) {
        if (worker.pid > 0) {
            reap(worker);
        }
    }
}

class Pool {
public:
    explicit Pool(const PoolSetup& setup)
        : setup(setup),
          next(setup.firstTask),
          end(setup.firstTask + setup.taskCount),
          workers(static_cast<std::size_t>(std::clamp<std::int64_t>(setup.taskCount, 1, setup.workers)))
    {
    }

    PoolEnd run()
    {
        if (setup.taskCount > 0 && StopSignals::count() > 0) {
            return PoolEnd::interrupted;
        }
        for (Worker& worker : workers) {
            if (!start(worker)) {
                return stop(PoolEnd::stopped);
            }
        }
        while (true) {
            std::vector<pollfd> waiting;
            std::vector<Worker*> owners;
            for (Worker& worker : workers) {
                if (worker.answers >= 0) {
                    waiting.push_back({worker.answers, POLLIN, 0});
                    owners.push_back(&worker);
                }
            }
            if (waiting.empty()) {
                return windDownEnd ? PoolEnd::interrupted : PoolEnd::finished;
            }
            std::optional<timespec> timeout;
            if (windDownEnd) {
                const auto left = *windDownEnd - std::chrono::steady_clock::now();
                if (left <= left.zero()) {
                    return stop(PoolEnd::interrupted);
                }
                const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
                timeout = timespec{static_cast<time_t>(nanoseconds / nanosecondsPerSecond),
                                   static_cast<long>(nanoseconds % nanosecondsPerSecond)};
            }
            const int ready =
                ppoll(waiting.data(), waiting.size(), timeout ? &*timeout : nullptr, &signals.whileWaiting());
            if (StopSignals::count() > 1) {
                return stop(PoolEnd::interrupted);
            }
            if (StopSignals::count() == 1 && !windDownEnd) {
                windDown();
                continue;
            }
            if (ready < 0 && errno != EINTR) {
                setup.receive({std::nullopt, false, std::string("cannot wait for the workers: ") + std::strerror(errno)});
                return stop(PoolEnd::stopped);
            }
            for (std::size_t i = 0; ready > 0 && i < waiting.size(); ++i) {
                if (waiting[i].revents != 0 && !take(*owners[i])) {
                    return stop(PoolEnd::stopped);
                }
            }
        }
    }

private:
    // No more tasks go out, and each worker is asked to end the one it holds.
    void windDown()
    {
        windDownEnd = std::chrono::steady_clock::now() + windDownTime;
        next = end;
        for (Worker& worker : workers) {
            if (worker.pid > 0 && worker.task) {
                kill(worker.pid, stopSignal);
            }
        }
    }

    // False when the run must stop.
    bool start(Worker& worker)
    {
        worker.number = ++started;
        if (const std::string failure = startWorker(worker, workers, setup, signals); !failure.empty()) {
            setup.receive({std::nullopt, false, failure});
            return false;
        }
        handOut(worker);
        return true;
    }

    // The next task, or the end of the tasks: a worker reads the closed pipe as its end.
    void handOut(Worker& worker)
    {
        if (next < end && writeAll(worker.commands, &next, sizeof next)) {
            worker.task = next++;
        } else {
            closeEnd(worker.commands);
        }
    }

    // Reads what the worker sent; false when the run must stop.
    bool take(Worker& worker)
    {
        char chunk[1 << 16];
        const ssize_t got = read(worker.answers, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            return true;
        }
        if (got <= 0) {
            const std::optional<std::int64_t> task = worker.task;
            const std::string failure = reap(worker);
            if ((task || !failure.empty()) && !setup.receive({task, false, failure})) {
                return false;
            }
            return next >= end || start(worker);
        }
        worker.received.append(chunk, static_cast<std::size_t>(got));
        std::uint64_t size = 0;
        while (worker.received.size() >= sizeof size) {
            std::memcpy(&size, worker.received.data(), sizeof size);
            if (worker.received.size() - sizeof size < size) {
                break;
            }
            const std::string answer = worker.received.substr(sizeof size, size);
            worker.received.erase(0, sizeof size + size);
            const std::optional<std::int64_t> task = std::exchange(worker.task, std::nullopt);
            if (!setup.receive({task, true, answer})) {
                return false;
            }
            handOut(worker);
        }
        return true;
    }

    PoolEnd stop(PoolEnd how)
    {
        stopAll(workers);
        return how;
    }

    const PoolSetup& setup;
    PoolSignals signals;
    std::int64_t next;
    std::int64_t end;
    std::vector<Worker> workers;
    int started = 0;
    std::optional<std::chrono::steady_clock::time_point> windDownEnd;  // set when stopped
};

}  // namespace

PoolEnd runWorkerPool(const PoolSetup& setup)
{
    Pool pool(setup);
    return pool.run();
}

bool stopRequested()
{
    return stopAsked != 0;
}
