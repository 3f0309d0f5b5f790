#!/usr/bin/env bash
# Loads the volume size of the demo data (over a million transactions) into a database of its
# own, concil_volume, and reports the time taken and its size on disk. The database stays for
# the benchmarks that read it.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
export CONCIL_DB=concil_volume
start=$(date +%s.%N)
"$ROOT/scripts/db" load volume >/dev/null
end=$(date +%s.%N)
bytes=$("$ROOT/scripts/db" psql -At -c "SELECT pg_database_size('$CONCIL_DB')")
transactions=$("$ROOT/scripts/db" psql -At -c "SELECT count(*) FROM cnc_concil_transacao")
echo "volume_load_seconds: $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }') (target: none)"
echo "volume_size_mb: $(( bytes / 1024 / 1024 )) (target: none)"
echo "volume_transactions: $transactions (target: none)"
