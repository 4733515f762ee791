#include "modules/filesystem/physfs/Filesystem.h"
#include "modules/filesystem/physfs/File.h"

#include "common/Exception.h"
#include "common/StrongRef.h"
#include "common/b64.h"

#include <physfs.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace kivo
{
namespace filesystem
{
namespace physfs
{

// The one instance, for hack_setupWriteDirectory.
static Filesystem *current = nullptr;

// Creates a native directory and its missing parents; existing ones are fine.
static void makeDirectories(const std::string &path)
{
	for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1))
	{
		::mkdir(path.substr(0, slash).c_str(), 0755);
		if (slash == std::string::npos)
			break;
	}
}

// dir without its trailing slashes ("/" stays itself), so that a path joined
// to it carries no "//". dir is not empty.
static std::string withoutTrailingSlashes(const std::string &dir)
{
	size_t last = dir.find_last_not_of('/');
	return dir.substr(0, last == std::string::npos ? 1 : last + 1);
}

// directory + "/" + name, without doubling a slash that ends directory.
static std::string joinPath(const std::string &directory, const std::string &name)
{
	if (!directory.empty() && directory.back() == '/')
		return directory + name;
	return directory + "/" + name;
}

// Whether a game path names the root of the game's filesystem: PhysFS drops
// leading slashes, so "" and "/" alike name the save directory itself,
// which is neither created nor removed by a game.
static bool namesRoot(const char *path)
{
	return path[strspn(path, "/")] == 0;
}

static const char *lastError()
{
	return PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode());
}

Filesystem::Filesystem()
	: initialized(false)
{
	current = this;
}

Filesystem::~Filesystem()
{
	if (initialized)
		PHYSFS_deinit();
	current = nullptr;
}

const char *Filesystem::getName() const
{
	return "kivo.filesystem.physfs";
}

void Filesystem::init(const char *path)
{
	if (!PHYSFS_init(path))
		throw Exception("%s", lastError());
	initialized = true;
}

bool Filesystem::setSource(const char *path)
{
	std::lock_guard<std::mutex> lock(stateLock);
	if (!initialized || !gameSource.empty())
		return false;
	if (!PHYSFS_mount(path, nullptr, 1))
		return false;
	gameSource = path;
	return true;
}

bool Filesystem::isValidIdentity(const char *name)
{
	if (name[0] == 0 || strcmp(name, ".") == 0 || strcmp(name, "..") == 0)
		return false;
	return strpbrk(name, "/\\") == nullptr;
}

bool Filesystem::setIdentity(const char *name)
{
	if (!initialized || !isValidIdentity(name))
		return false;

	std::lock_guard<std::mutex> lock(stateLock);
	identity = name;
	relativeSavePath = std::string("kivo/") + identity;
	fullSavePath = joinPath(appdataDirectoryLocked(), relativeSavePath);

	// Usually fails: the directory is created on the first write.
	PHYSFS_mount(fullSavePath.c_str(), nullptr, 0);
	return true;
}

bool Filesystem::setupWriteDirectory()
{
	std::lock_guard<std::mutex> lock(stateLock);
	return createWriteDirectory();
}

bool Filesystem::createWriteDirectory()
{
	if (!initialized || identity.empty() || fullSavePath.empty() || relativeSavePath.empty())
		return false;

	// A fresh account may have no data directory yet.
	makeDirectories(appdataDirectoryLocked());
	if (!PHYSFS_setWriteDir(appdataDirectoryLocked().c_str()))
		return false;

	if (!PHYSFS_mkdir(relativeSavePath.c_str()))
	{
		PHYSFS_setWriteDir(nullptr);
		return false;
	}

	if (!PHYSFS_setWriteDir(fullSavePath.c_str()))
	{
		PHYSFS_setWriteDir(nullptr);
		return false;
	}

	if (!PHYSFS_mount(fullSavePath.c_str(), nullptr, 0))
	{
		PHYSFS_setWriteDir(nullptr);
		return false;
	}
	return true;
}

std::string Filesystem::getWorkingDirectory()
{
	std::lock_guard<std::mutex> lock(stateLock);
	if (workingDirectory.empty())
	{
		char buffer[4096];
		if (getcwd(buffer, sizeof(buffer)) != nullptr)
			workingDirectory = buffer;
	}
	return workingDirectory;
}

std::string Filesystem::getUserDirectory()
{
	// PhysFS marks this deprecated in favour of per-application folders, but
	// the save location is defined relative to the user's home. It knows no
	// user directory before it is started.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
	const char *directory = PHYSFS_getUserDir();
#pragma GCC diagnostic pop
	return directory != nullptr ? directory : "";
}

std::string Filesystem::getAppdataDirectory()
{
	std::lock_guard<std::mutex> lock(stateLock);
	return appdataDirectoryLocked();
}

const std::string &Filesystem::appdataDirectoryLocked()
{
	if (appdataDirectory.empty())
	{
		// The XDG rules take an empty or relative value as unset.
		const char *xdg = getenv("XDG_DATA_HOME");
		std::string user = getUserDirectory();
		if (xdg != nullptr && xdg[0] == '/')
			appdataDirectory = withoutTrailingSlashes(xdg);
		else if (!user.empty())
			appdataDirectory = joinPath(withoutTrailingSlashes(user), ".local/share");
	}
	return appdataDirectory;
}

std::string Filesystem::getSaveDirectory()
{
	std::lock_guard<std::mutex> lock(stateLock);
	return fullSavePath;
}

bool Filesystem::exists(const char *path)
{
	return PHYSFS_exists(path) != 0;
}

bool Filesystem::isDirectory(const char *path)
{
	PHYSFS_Stat stat;
	return PHYSFS_stat(path, &stat) && stat.filetype == PHYSFS_FILETYPE_DIRECTORY;
}

bool Filesystem::isFile(const char *path)
{
	return exists(path) && !isDirectory(path);
}

bool Filesystem::ensureWriteDirectory()
{
	std::lock_guard<std::mutex> lock(stateLock);
	return PHYSFS_getWriteDir() != nullptr || createWriteDirectory();
}

bool Filesystem::mkdir(const char *path)
{
	return !namesRoot(path) && ensureWriteDirectory() && PHYSFS_mkdir(path) != 0;
}

bool Filesystem::remove(const char *path)
{
	return !namesRoot(path) && ensureWriteDirectory() && PHYSFS_delete(path) != 0;
}

std::vector<std::string> Filesystem::enumerate(const char *path)
{
	std::unique_ptr<char *, void (*)(void *)> list(PHYSFS_enumerateFiles(path), PHYSFS_freeList);
	std::vector<std::string> names;
	if (list != nullptr)
	{
		for (char **name = list.get(); *name != nullptr; name++)
			names.push_back(*name);
	}
	return names;
}

filesystem::File *Filesystem::newFile(const char *name)
{
	return new File(name);
}

FileData *Filesystem::read(const char *name, int size)
{
	StrongRef<filesystem::File> file(newFile(name));
	return static_cast<FileData *>(file->read(size));
}

FileData *Filesystem::newFileData(const void *bytes, int size, const char *filename)
{
	FileData *data = new FileData(size, filename);
	if (size > 0)
		memcpy(data->getData(), bytes, size);
	return data;
}

FileData *Filesystem::newFileData(const char *base64text, const char *filename)
{
	int size = 0;
	char *bytes = b64_decode(base64text, (int) strlen(base64text), size);
	FileData *data = nullptr;
	try
	{
		data = newFileData(bytes, size, filename);
	}
	catch (...)
	{
		delete[] bytes;
		throw;
	}
	delete[] bytes;
	return data;
}

} // physfs

bool hack_setupWriteDirectory()
{
	return physfs::current != nullptr && physfs::current->ensureWriteDirectory();
}

} // filesystem
} // kivo
