#ifndef KIVO_COMMON_FOLDERWATCH_H
#define KIVO_COMMON_FOLDERWATCH_H

#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace kivo
{

// Watches the files of a folder and of its subfolders, from a thread of its
// own that looks at them about twice a second, and at once when inotify
// (where the system has it) reports a write: a file added, removed, or
// written (its modification time or size changed) is a change. What editors
// leave beside the files they save (names starting with "." or ending with
// "~", and the probe file "4913" that Vim writes) is not watched. A change
// is reported once the files have been still for a moment, so a save in
// several writes gives one change.
class FolderWatch
{
public:
	// What a look at the folder finds: each file's path below the folder,
	// with its modification time in nanoseconds and its size.
	typedef std::map<std::string, std::pair<long long, long long>> Snapshot;

	// Takes the folder's first snapshot and starts watching. onChange, when
	// given, is called on the watching thread as each change is seen.
	FolderWatch(const std::string &folder, std::function<void()> onChange = nullptr);
	// Stops the watching thread.
	~FolderWatch();

	FolderWatch(const FolderWatch &) = delete;
	FolderWatch &operator=(const FolderWatch &) = delete;

	const std::string &getFolder() const;
	// The path, relative to the folder, of the first file found changed
	// since the watch started or since the last takeChange; empty while
	// there is none. peekChange leaves it for the next call.
	std::string peekChange();
	std::string takeChange();
	// Waits up to milliseconds for a change; whether there is one.
	bool waitForChange(int milliseconds);

	// The files below folder as they are now.
	static Snapshot look(const std::string &folder);
	// The first path, in name order, that differs between the two; empty
	// when they are the same.
	static std::string difference(const Snapshot &before, const Snapshot &after);

private:
	// Waits until the next look is due; false once the watch stops. Called
	// and returns with the lock held.
	bool pause(std::unique_lock<std::mutex> &lock);
	void run();

	std::string folder;
	std::function<void()> onChange;
	Snapshot last;
	std::string change;
	bool stopping;
	// inotify's descriptor, or -1 where there is none; with it, a pipe whose
	// write ends the watching thread's wait.
	int notify;
	int stopPipe[2];
	std::mutex mutex;
	std::condition_variable wake;
	std::condition_variable changed;
	std::thread thread;
};

} // kivo

#endif // KIVO_COMMON_FOLDERWATCH_H
