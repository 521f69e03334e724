// The simulator run as a program, the way a person or a script runs it: its
// standard output read line by line as it comes, its errors kept, its worker
// processes found and its exit seen.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class SimulatorProcess {
public:
    enum class Output { pipe, closed, deviceFull, brokenPipe };

    // Standard input comes from the file input.
    explicit SimulatorProcess(const std::vector<std::string>& arguments, Output output = Output::pipe,
                              const std::string& input = "/dev/null");
    ~SimulatorProcess();  // kills a simulator still running
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    // The next line of standard output without its line feed; "" once it has ended.
    std::string readLine();
    // The simulator's own child processes.
    std::vector<pid_t> workers() const;
    void sendSignal(int signal) const;

    struct Ended {
        int exitCode;  // -1 when a signal ended it
        std::string output;  // what standard output had left after the lines read
        std::string errors;
    };
    Ended wait();

private:
    pid_t pid = -1;
    int output = -1;
    int errors = -1;
    std::string unread;
};

// One simulator run from start to end.
SimulatorProcess::Ended runSimulator(const std::vector<std::string>& arguments,
                                     SimulatorProcess::Output output = SimulatorProcess::Output::pipe,
                                     const std::string& input = "/dev/null");
