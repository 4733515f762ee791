-- Never runs: every run of the test is refused before the game starts.
print("main.lua ran")
kivo.event.quit()
