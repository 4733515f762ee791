local keys = {}
for k in pairs(arg) do table.insert(keys, k) end
table.sort(keys)
print("arg keys", table.concat(keys, " "), arg[-1])
function kivo.run()
end
