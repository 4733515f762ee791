#ifndef KIVO_COMMON_ENUM_MAP_H
#define KIVO_COMMON_ENUM_MAP_H

namespace kivo
{

// A fixed two-way map between an engine enumeration T and a back-end value U,
// both below PEAK, built once from a constant entry list. An entry out of
// range on one side is stored only on the other side.
template <typename T, typename U, unsigned int PEAK>
class EnumMap
{
public:
	struct Entry
	{
		T t;
		U u;
	};

	EnumMap(const Entry *entries, unsigned int byteSize)
	{
		unsigned int count = byteSize / sizeof(Entry);
		for (unsigned int i = 0; i < count; i++)
		{
			unsigned int t = (unsigned int) entries[i].t;
			unsigned int u = (unsigned int) entries[i].u;
			if (t < PEAK)
			{
				values_t[t].v = u;
				values_t[t].set = true;
			}
			if (u < PEAK)
			{
				values_u[u].v = t;
				values_u[u].set = true;
			}
		}
	}

	bool find(T t, U &out) const
	{
		unsigned int index = (unsigned int) t;
		if (index < PEAK && values_t[index].set)
		{
			out = (U) values_t[index].v;
			return true;
		}
		return false;
	}

	bool find(U u, T &out) const
	{
		unsigned int index = (unsigned int) u;
		if (index < PEAK && values_u[index].set)
		{
			out = (T) values_u[index].v;
			return true;
		}
		return false;
	}

private:
	struct Value
	{
		unsigned int v = 0;
		bool set = false;
	};

	Value values_t[PEAK];
	Value values_u[PEAK];
};

} // kivo

#endif // KIVO_COMMON_ENUM_MAP_H
