# protocol thinking line: depth score SECONDS nodes
s/^([0-9]+ -?[0-9]+) [0-9]+ ([0-9]+ )/\1 T \2/
# human-readable row: SECONDS<tab>depth...
s/^[0-9]+\t([0-9]+\t)/T\t\1/
# human-readable statistics
s/^([0-9]+ nodes total, )[0-9]+ seconds: [0-9]+ nodes\/sec$/\1T seconds: R nodes\/sec/
# benchmarks
s/^[0-9]+ nodes per second$/R nodes per second/
s/^[0-9]+ eval\(\) calls in [0-9]+ seconds: [0-9]+ evals\/sec$/N eval() calls in T seconds: R evals\/sec/
