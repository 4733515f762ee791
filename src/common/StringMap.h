#ifndef KIVO_COMMON_STRING_MAP_H
#define KIVO_COMMON_STRING_MAP_H

#include <cstdio>

namespace kivo
{

// A fixed map between names and enumeration values 0 .. SIZE-1, built once
// from a constant entry list. Names are not copied: records point at the
// entry list's strings. Nothing is allocated.
template <typename T, unsigned int SIZE>
class StringMap
{
public:
	struct Entry
	{
		const char *key;
		T value;
	};

	StringMap(const Entry *entries, unsigned int byteSize)
	{
		for (unsigned int i = 0; i < MAX; i++)
			records[i] = Record();
		for (unsigned int i = 0; i < SIZE; i++)
			reverse[i] = nullptr;

		unsigned int count = byteSize / sizeof(Entry);
		for (unsigned int i = 0; i < count; i++)
			add(entries[i].key, entries[i].value);
	}

	// Stores key at the first free slot from its hash onwards. A value out of
	// range is reported and stays findable by name only.
	bool add(const char *key, T value)
	{
		unsigned int h = djb2(key);
		bool inserted = false;
		for (unsigned int i = 0; i < MAX; i++)
		{
			unsigned int slot = (h + i) % MAX;
			if (!records[slot].set)
			{
				records[slot].key = key;
				records[slot].value = value;
				records[slot].set = true;
				inserted = true;
				break;
			}
		}

		unsigned int index = (unsigned int) value;
		if (index >= SIZE)
		{
			printf("\nConstant %s out of bounds with %i!\n", key, (int) index);
			return false;
		}
		reverse[index] = key;
		return inserted;
	}

	// Name to value; out is left untouched when the name is unknown. Follows
	// the probe sequence add used: records are never removed, so the first
	// free slot on it means the name is absent.
	bool find(const char *key, T &out) const
	{
		unsigned int h = djb2(key);
		for (unsigned int i = 0; i < MAX; i++)
		{
			const Record &record = records[(h + i) % MAX];
			if (!record.set)
				return false;
			if (streq(record.key, key))
			{
				out = record.value;
				return true;
			}
		}
		return false;
	}

	// Value to name; out is left untouched when the value has no name.
	bool find(T value, const char *&out) const
	{
		unsigned int index = (unsigned int) value;
		if (index < SIZE && reverse[index] != nullptr)
		{
			out = reverse[index];
			return true;
		}
		return false;
	}

	static unsigned int djb2(const char *key)
	{
		unsigned int hash = 5381;
		for (const unsigned char *c = (const unsigned char *) key; *c != 0; c++)
			hash = hash * 33 + *c;
		return hash;
	}

	static bool streq(const char *a, const char *b)
	{
		while (*a != 0 && *a == *b)
		{
			a++;
			b++;
		}
		return *a == *b;
	}

private:
	static const unsigned int MAX = SIZE * 2;

	struct Record
	{
		const char *key = nullptr;
		T value = T();
		bool set = false;
	};

	Record records[MAX];
	const char *reverse[SIZE];
};

} // kivo

#endif // KIVO_COMMON_STRING_MAP_H
