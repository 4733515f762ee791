print("main ran")

-- No event module here to deliver a quit: end after the checks.
function kivo.run()
end
