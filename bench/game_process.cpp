/*
 * Starts a child program with a rebuilt environment, collects what it writes to a pipe, and picks
 * tab-separated report lines out of that text. runGame describes the game as a ChildProcess and
 * hands it to runChild, which drains the pipe to its end and only then waits for the child. The
 * collected output is what readReports splits into lines and fields.
 */
#include "game_process.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace
{

// This process's environment with the drivers, the benchmark games' shared
// Lua modules and the child's own variables set, as NAME=value strings.
std::vector<std::string> childEnvironment(std::vector<std::pair<std::string, std::string>> variables)
{
	variables.emplace_back("SDL_VIDEODRIVER", "dummy");
	variables.emplace_back("SDL_AUDIODRIVER", "dummy");
	variables.emplace_back("LUA_PATH", KIVO_BENCH_LUA_DIR "/?.lua;;");
	std::vector<std::string> entries;
	for (char **entry = environ; *entry != nullptr; entry++)
	{
		bool replaced = false;
		// An inherited entry is dropped when it has the name of a variable set here, so the child
		// sees just the new value. The '=' must follow the name directly: LUA_PATH=x is replaced,
		// LUA_PATH_5_1=x is kept.
		for (const auto &variable : variables)
			replaced = replaced
				|| (strncmp(*entry, variable.first.c_str(), variable.first.size()) == 0
					&& (*entry)[variable.first.size()] == '=');
		if (!replaced)
			entries.push_back(*entry);
	}
	for (const auto &variable : variables)
		entries.push_back(variable.first + "=" + variable.second);
	return entries;
}

// The pointers execve takes, into strings that outlive them.
std::vector<char *> pointersTo(std::vector<std::string> &strings)
{
	std::vector<char *> pointers;
	for (std::string &s : strings)
		pointers.push_back(&s[0]);
	pointers.push_back(nullptr);
	return pointers;
}

} // anonymous namespace

bool runChild(const char *tool, const ChildProcess &child, std::string &output, int &status)
{
	int fds[2];
	if (pipe(fds) != 0)
	{
		fprintf(stderr, "%s: pipe: %s\n", tool, strerror(errno));
		return false;
	}
	auto variables = child.environment;
	// The write end stays open in the child under the same number, so the number can be passed as
	// text.
	if (child.reportOnPipe)
		variables.emplace_back("KIVO_BENCH_REPORT_FD", std::to_string(fds[1]));
	std::vector<std::string> environment = childEnvironment(variables);
	std::vector<std::string> arguments = child.arguments;
	std::vector<char *> argv = pointersTo(arguments), envp = pointersTo(environment);

	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addclose(&actions, fds[0]);
	if (child.reportOnPipe)
		posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
	else
	{
		posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
		posix_spawn_file_actions_addclose(&actions, fds[1]);
	}
	fflush(stdout);
	pid_t pid;
	int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
	posix_spawn_file_actions_destroy(&actions);
	// The child now holds its own copy of the write end. Were this one left open, the read loop
	// below would never see the end of the pipe.
	close(fds[1]);
	if (error != 0)
	{
		fprintf(stderr, "%s: cannot run %s: %s\n", tool, argv[0], strerror(error));
		close(fds[0]);
		return false;
	}
	output.clear();
	char buffer[4096];
	ssize_t got;
	while ((got = read(fds[0], buffer, sizeof(buffer))) > 0)
		output.append(buffer, (size_t) got);
	close(fds[0]);
	status = 0;
	// Waiting comes after draining: a child that filled the pipe while nobody read it would block
	// and never exit.
	waitpid(pid, &status, 0);
	return true;
}

bool runGame(const char *tool, const char *executable, const std::string &game, std::string &output)
{
	ChildProcess child;
	child.arguments = {executable, game, "1"};
	int status = 0;
	if (!runChild(tool, child, output, status))
		return false;
	if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
	{
		fprintf(stderr, "%s: %s %s failed; it printed:\n%s", tool, executable, game.c_str(), output.c_str());
		return false;
	}
	return true;
}

void readReports(const std::string &output, const char *kind, const std::function<void(std::istream &)> &read)
{
	std::istringstream lines(output);
	std::string line;
	while (std::getline(lines, line))
	{
		std::istringstream fields(line);
		std::string first;
		// From "frame<TAB>812.5" this takes "frame" and leaves the stream at "812.5" for read.
		if (std::getline(fields, first, '\t') && first == kind)
			read(fields);
	}
}
