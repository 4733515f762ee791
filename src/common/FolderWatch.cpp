#include "common/FolderWatch.h"

#include <chrono>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace kivo
{

// How often the folder is looked at, and how long it must stay still after
// a change before the change is reported.
static const std::chrono::milliseconds LOOK_PERIOD(500);
static const std::chrono::milliseconds SETTLE_TIME(100);
// Links can make a folder its own subfolder: looks go no deeper than this.
static const int MAX_DEPTH = 16;

static bool isWatched(const std::string &name)
{
	if (name.empty() || name[0] == '.' || name[name.size() - 1] == '~')
		return false;
	return name != "4913";
}

// What inotify reports of a folder that can be a change to its files.
static const uint32_t INOTIFY_EVENTS = IN_CLOSE_WRITE | IN_MODIFY | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO
	| IN_ATTRIB;

// Looks at folder's files, noting them in files and each folder it enters
// in folders.
static void lookInto(const std::string &folder, const std::string &prefix, int depth, FolderWatch::Snapshot &files,
	std::vector<std::string> *folders)
{
	if (folders != nullptr)
		folders->push_back(folder);
	DIR *dir = opendir(folder.c_str());
	if (dir == nullptr)
		return;
	std::vector<std::string> names;
	while (dirent *entry = readdir(dir))
	{
		if (isWatched(entry->d_name))
			names.push_back(entry->d_name);
	}
	closedir(dir);
	for (const std::string &name : names)
	{
		std::string path = folder + "/" + name;
		struct stat info;
		if (stat(path.c_str(), &info) != 0)
			continue;
		if (S_ISDIR(info.st_mode))
		{
			if (depth < MAX_DEPTH)
				lookInto(path, prefix + name + "/", depth + 1, files, folders);
		}
		else
		{
			long long time = (long long) info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec;
			files[prefix + name] = {time, (long long) info.st_size};
		}
	}
}

FolderWatch::Snapshot FolderWatch::look(const std::string &folder)
{
	Snapshot files;
	lookInto(folder, "", 0, files, nullptr);
	return files;
}

// The folder's files as they are now; with inotify, every folder among them
// is watched from now on (watching one again changes nothing).
static FolderWatch::Snapshot lookAndNotice(const std::string &folder, int notify)
{
	FolderWatch::Snapshot files;
	std::vector<std::string> folders;
	lookInto(folder, "", 0, files, notify >= 0 ? &folders : nullptr);
	for (const std::string &f : folders)
		inotify_add_watch(notify, f.c_str(), INOTIFY_EVENTS);
	return files;
}

std::string FolderWatch::difference(const Snapshot &before, const Snapshot &after)
{
	auto a = before.begin();
	auto b = after.begin();
	while (a != before.end() || b != after.end())
	{
		if (b == after.end() || (a != before.end() && a->first < b->first))
			return a->first;
		if (a == before.end() || b->first < a->first)
			return b->first;
		if (a->second != b->second)
			return a->first;
		++a;
		++b;
	}
	return "";
}

FolderWatch::FolderWatch(const std::string &folder, std::function<void()> onChange)
	: folder(folder)
	, onChange(onChange)
	, stopping(false)
	, notify(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
	, stopPipe{-1, -1}
{
	if (notify >= 0 && pipe2(stopPipe, O_NONBLOCK | O_CLOEXEC) != 0)
	{
		close(notify);
		notify = -1;
	}
	last = lookAndNotice(folder, notify);
	thread = std::thread(&FolderWatch::run, this);
}

FolderWatch::~FolderWatch()
{
	{
		std::lock_guard<std::mutex> lock(mutex);
		stopping = true;
	}
	wake.notify_all();
	if (stopPipe[1] >= 0)
	{
		// One byte ends the watching thread's poll.
		ssize_t written = write(stopPipe[1], "", 1);
		(void) written;
	}
	thread.join();
	if (notify >= 0)
	{
		close(notify);
		close(stopPipe[0]);
		close(stopPipe[1]);
	}
}

const std::string &FolderWatch::getFolder() const
{
	return folder;
}

std::string FolderWatch::peekChange()
{
	std::lock_guard<std::mutex> lock(mutex);
	return change;
}

std::string FolderWatch::takeChange()
{
	std::lock_guard<std::mutex> lock(mutex);
	std::string taken;
	taken.swap(change);
	return taken;
}

bool FolderWatch::waitForChange(int milliseconds)
{
	std::unique_lock<std::mutex> lock(mutex);
	return changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [this]() { return !change.empty(); });
}

bool FolderWatch::pause(std::unique_lock<std::mutex> &lock)
{
	if (notify < 0)
		return !wake.wait_for(lock, LOOK_PERIOD, [this]() { return stopping; });
	// inotify wakes the look as soon as something is written; the period
	// stays as a bound, for file systems that report nothing.
	lock.unlock();
	pollfd fds[2] = {{notify, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
	poll(fds, 2, (int) LOOK_PERIOD.count());
	char events[4096];
	// What inotify says is only a cue: the look that follows finds what
	// changed.
	while (read(notify, events, sizeof(events)) > 0)
		continue;
	lock.lock();
	return !stopping;
}

void FolderWatch::run()
{
	std::unique_lock<std::mutex> lock(mutex);
	while (pause(lock))
	{
		lock.unlock();
		Snapshot now = lookAndNotice(folder, notify);
		std::string found = difference(last, now);
		// The rest of a save in several writes lands before it counts (a
		// file written all the time counts after a second).
		for (int round = 0; !found.empty() && round < 10; round++)
		{
			std::this_thread::sleep_for(SETTLE_TIME);
			Snapshot settled = lookAndNotice(folder, notify);
			if (difference(now, settled).empty())
				break;
			now = settled;
		}
		// What the save left, not what it wrote on the way (a file under
		// another name, renamed over the file saved).
		found = difference(last, now);
		lock.lock();
		if (found.empty())
			continue;
		last = now;
		if (change.empty())
			change = found;
		changed.notify_all();
		if (onChange)
		{
			lock.unlock();
			onChange();
			lock.lock();
		}
	}
}

} // kivo
