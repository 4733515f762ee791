-- Prints the arguments it was given.
print("arg", table.concat(arg, " "))
function kivo.run()
end
