#include "common/FolderWatch.h"

#include <chrono>
#include <dirent.h>
#include <sys/stat.h>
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

static void lookInto(const std::string &folder, const std::string &prefix, int depth, FolderWatch::Snapshot &files)
{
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
				lookInto(path, prefix + name + "/", depth + 1, files);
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
	lookInto(folder, "", 0, files);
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
	, last(look(folder))
	, stopping(false)
{
	thread = std::thread(&FolderWatch::run, this);
}

FolderWatch::~FolderWatch()
{
	{
		std::lock_guard<std::mutex> lock(mutex);
		stopping = true;
	}
	wake.notify_all();
	thread.join();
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

void FolderWatch::run()
{
	std::unique_lock<std::mutex> lock(mutex);
	while (!wake.wait_for(lock, LOOK_PERIOD, [this]() { return stopping; }))
	{
		lock.unlock();
		Snapshot now = look(folder);
		std::string found = difference(last, now);
		// The rest of a save in several writes lands before it counts (a
		// file written all the time counts after a second).
		for (int round = 0; !found.empty() && round < 10; round++)
		{
			std::this_thread::sleep_for(SETTLE_TIME);
			Snapshot settled = look(folder);
			if (difference(now, settled).empty())
				break;
			now = settled;
		}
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
