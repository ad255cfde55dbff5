module example.org/werkbank

go 1.21

toolchain go1.22.3

require (
	golang.org/x/sync v0.7.0
	golang.org/x/text v0.15.0
)
