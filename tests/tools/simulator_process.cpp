/*
 * Spawns the simulator with its standard output on a pipe or on a target that fails, and its
 * errors in a temporary file. The constructor wires up the descriptors and starts the child;
 * readLine then takes output line by line, keeping surplus bytes in a buffer that wait hands back
 * with the rest. The process id ties the methods together: workers and sendSignal use it, wait
 * resets it to -1 once the child is reaped, and the destructor kills only while it is positive.
 */
#include "tests/tools/simulator_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

extern char** environ;

namespace {

std::string readAll(int fd)
{
    std::string text;
    char chunk[4096];
    ssize_t got = 0;
    while ((got = read(fd, chunk, sizeof chunk)) > 0) {
        text.append(chunk, static_cast<std::size_t>(got));
    }
    return text;
}

}  // namespace

SimulatorProcess::SimulatorProcess(const std::vector<std::string>& arguments, Output outputKind,
                                   const std::string& input)
{
    char errorsPath[] = "/tmp/autoplay_sim_errors_XXXXXX";
    errors = mkstemp(errorsPath);
    // The name goes at once, but the file lives until its last descriptor closes. Being a file and
    // not a pipe, it does not stall the simulator while nobody reads the errors.
    unlink(errorsPath);
    int pipeEnds[2] = {-1, -1};
    if (errors < 0 || pipe(pipeEnds) != 0) {
        throw std::runtime_error("cannot set up the simulator's output");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    // A pipe that nobody reads: its reading end is closed before the simulator starts.
    int unread[2] = {-1, -1};
    if (outputKind == Output::brokenPipe) {
        if (pipe(unread) != 0) {
            throw std::runtime_error("cannot set up the simulator's output");
        }
        close(unread[0]);
        posix_spawn_file_actions_adddup2(&actions, unread[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, unread[1]);
    } else if (outputKind == Output::pipe) {
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    } else if (outputKind == Output::closed) {
        posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
    }
    // The actions run in the child in the order added, so the copies are made before the originals
    // close. A reading end left open there would keep the pipe from breaking once this side closes
    // its own.
    posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    posix_spawn_file_actions_addclose(&actions, errors);

    // No progress bar unless the arguments ask for one; merge takes its options
    // after its name, and compare draws none.
    std::vector<std::string> words{AUTOPLAY_SIM_PATH};
    const std::string command = arguments.empty() ? "" : arguments.front();
    const bool merge = command == "merge";
    words.insert(words.end(), arguments.begin(), arguments.begin() + (merge ? 1 : 0));
    if (command != "compare") {
        words.push_back("--no-progress");
    }
    // {"merge", "a"} becomes merge --no-progress a, {"x", "a"} becomes --no-progress x a, and
    // {"compare", "a"} stays as it is.
    words.insert(words.end(), arguments.begin() + (merge ? 1 : 0), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        // Pointers are taken only once words is complete, as growing it could move the strings.
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const int failure = posix_spawn(&pid, AUTOPLAY_SIM_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this copy of the writing end stayed open, reads would never meet the end of output.
    // For the kinds other than pipe no writer remains after this, so the first read returns 0.
    close(pipeEnds[1]);
    if (unread[1] >= 0) {
        close(unread[1]);
    }
    output = pipeEnds[0];
    if (failure != 0) {
        throw std::runtime_error("cannot start " AUTOPLAY_SIM_PATH);
    }
}

SimulatorProcess::~SimulatorProcess()
{
    // After wait the id is -1, which kill would take as every process it may signal.
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    close(output);
    close(errors);
}

std::string SimulatorProcess::readLine()
{
    while (unread.find('\n') == std::string::npos) {
        char chunk[4096];
        const ssize_t got = read(output, chunk, sizeof chunk);
        // An unfinished last line is handed out once, leaving the buffer empty for later calls.
        if (got <= 0) {
            return std::exchange(unread, "");
        }
        unread.append(chunk, static_cast<std::size_t>(got));
    }
    const std::size_t end = unread.find('\n');
    const std::string line = unread.substr(0, end);
    unread.erase(0, end + 1);
    return line;
}

// Every process whose parent is the simulator, from the fourth field of its stat line.
std::vector<pid_t> SimulatorProcess::workers() const
{
    std::vector<pid_t> children;
    DIR* processes = opendir("/proc");
    while (const dirent* entry = readdir(processes)) {
        const pid_t each = static_cast<pid_t>(std::atoi(entry->d_name));
        std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
        std::string line;
        // atoi gives 0 for entries that are not process ids, and a process that ends during the
        // scan may leave no line to read.
        if (each <= 0 || !std::getline(stat, line) || line.rfind(')') == std::string::npos) {
            continue;
        }
        // The program name in parentheses may itself hold spaces and brackets, so the split comes
        // after the last one: "42 (a) b) S 7" gives state S and parent 7.
        std::istringstream fields(line.substr(line.rfind(')') + 1));
        std::string state;
        pid_t parent = 0;
        if (fields >> state >> parent && parent == pid) {
            children.push_back(each);
        }
    }
    closedir(processes);
    return children;
}

// To be called before wait, while pid still names the child.
void SimulatorProcess::sendSignal(int signal) const
{
    kill(pid, signal);
}

SimulatorProcess::Ended SimulatorProcess::wait()
{
    // Output is drained before waitpid, because a simulator blocked on a full pipe would never
    // exit.
    Ended ended{-1, std::exchange(unread, "") + readAll(output), ""};
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    if (WIFEXITED(status)) {
        ended.exitCode = WEXITSTATUS(status);
    }
    // The child wrote through a duplicate that shares this file offset, so it stands at the end of
    // the text until moved back.
    lseek(errors, 0, SEEK_SET);
    ended.errors = readAll(errors);
    return ended;
}

SimulatorProcess::Ended runSimulator(const std::vector<std::string>& arguments, SimulatorProcess::Output output,
                                     const std::string& input)
{
    SimulatorProcess simulator(arguments, output, input);
    return simulator.wait();
}
