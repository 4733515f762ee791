// Watching a game folder: what counts as a change to its files, which path
// is reported, and the watching thread's report of a change as it happens.

#include "common/FolderWatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

using namespace kivo;

// A fresh folder holding main.lua, conf.lua and lib/util.lua, removed after.
// It goes in the tests' temporary folder, which under the emulator is a
// tmpfs whose folders the 32-bit library can list.
class Folder
{
public:
	Folder()
	{
		const char *temporary = getenv("TMPDIR");
		std::string pattern = std::string(temporary != nullptr ? temporary : "/tmp") + "/kivo-watch-XXXXXX";
		std::vector<char> name(pattern.begin(), pattern.end());
		name.push_back('\0');
		path = mkdtemp(name.data());
		write("main.lua", "print('main')");
		write("conf.lua", "");
		mkdir((path + "/lib").c_str(), 0700);
		write("lib/util.lua", "return {}");
	}

	~Folder() { system(("rm -rf '" + path + "'").c_str()); }

	void write(const std::string &file, const std::string &text) const
	{
		std::ofstream(path + "/" + file, std::ios::binary) << text;
	}

	std::string path;
};

TEST(FolderWatch, ChangesAndWhatTheyName)
{
	struct Case
	{
		const char *what;
		void (*change)(const Folder &folder);
		const char *reported; // empty: no change
	};
	const Case cases[] = {
		{"a file written longer", [](const Folder &f) { f.write("main.lua", "print('main, again')"); }, "main.lua"},
		{"a file added", [](const Folder &f) { f.write("player.lua", "x"); }, "player.lua"},
		{"a file removed", [](const Folder &f) { remove((f.path + "/conf.lua").c_str()); }, "conf.lua"},
		{"a file in a subfolder", [](const Folder &f) { f.write("lib/util.lua", "return {1}"); }, "lib/util.lua"},
		{"a folder added with a file",
			[](const Folder &f) {
				mkdir((f.path + "/art").c_str(), 0700);
				f.write("art/hero.png", "png");
			},
			"art/hero.png"},
		{"an empty folder added", [](const Folder &f) { mkdir((f.path + "/empty").c_str(), 0700); }, ""},
		{"an editor's swap file", [](const Folder &f) { f.write(".main.lua.swp", "swap"); }, ""},
		{"an editor's backup", [](const Folder &f) { f.write("main.lua~", "old"); }, ""},
		{"Vim's probe file", [](const Folder &f) { f.write("4913", ""); }, ""},
		{"a hidden folder's file",
			[](const Folder &f) {
				mkdir((f.path + "/.git").c_str(), 0700);
				f.write(".git/index", "i");
			},
			""},
		{"nothing", [](const Folder &) {}, ""},
	};
	for (const Case &c : cases)
	{
		Folder folder;
		FolderWatch::Snapshot before = FolderWatch::look(folder.path);
		EXPECT_EQ(before.size(), 3u) << c.what;
		c.change(folder);
		EXPECT_EQ(FolderWatch::difference(before, FolderWatch::look(folder.path)), c.reported) << c.what;
	}
}

// A rewrite of the same length within the same second still counts: the
// modification time is compared to the nanosecond.
TEST(FolderWatch, SameSizeRewrite)
{
	Folder folder;
	FolderWatch::Snapshot before = FolderWatch::look(folder.path);
	usleep(20000);
	folder.write("main.lua", "print('MAIN')");
	EXPECT_EQ(FolderWatch::difference(before, FolderWatch::look(folder.path)), "main.lua");
}

TEST(FolderWatch, ReportsAChangeOnceWithinASecond)
{
	Folder folder;
	std::atomic<int> calls(0);
	FolderWatch watch(folder.path, [&calls]() { calls++; });
	EXPECT_FALSE(watch.waitForChange(700)) << "a change before any was made";

	auto start = std::chrono::steady_clock::now();
	folder.write("lib/util.lua", "return {2}");
	ASSERT_TRUE(watch.waitForChange(2000));
	auto waited = std::chrono::steady_clock::now() - start;
	EXPECT_LT(waited, std::chrono::milliseconds(1000));
	EXPECT_EQ(watch.peekChange(), "lib/util.lua");
	EXPECT_EQ(watch.takeChange(), "lib/util.lua");
	EXPECT_EQ(watch.takeChange(), "");
	EXPECT_FALSE(watch.waitForChange(700)) << "the same change reported twice";
	EXPECT_EQ(calls, 1);

	// An editor that writes a new file and renames it over the old one
	// changed the old one.
	folder.write("main.lua.new", "print('saved')");
	rename((folder.path + "/main.lua.new").c_str(), (folder.path + "/main.lua").c_str());
	ASSERT_TRUE(watch.waitForChange(2000));
	EXPECT_EQ(watch.takeChange(), "main.lua");
}

} // namespace
