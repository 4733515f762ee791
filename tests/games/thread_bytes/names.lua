-- Slot names that differ only after a zero byte, or by one.
return {"a\0one", "a\0two", "a", "a\0", "\0", ""}
