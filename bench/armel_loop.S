@ A program of a known number of instructions, for checking that the
@ emulator's log has one line per executed instruction: the loop runs
@ 1000 times per command-line word (the program's name included), so with
@ n words it executes 3 + 2 * 1000 * n + 3 instructions.
	.text
	.global	_start
_start:
	ldr	r0, [sp]		@ argc
	ldr	r1, =1000
	mul	r2, r0, r1
1:
	subs	r2, r2, #1
	bne	1b
	mov	r0, #0
	mov	r7, #1			@ exit(0)
	svc	#0
