#!/usr/bin/env bash
# Saves onto a real disk with only a little room left: a 64 KB tmpfs mounted
# in a private user and mount namespace (no privilege needed, nothing seen
# outside), where the whole-file test's full-disk case runs.
# Usage: test_fulldisk.sh PATH_TO_formats_tst_wholefile
set -euo pipefail
test_binary=$1

if ! unshare --user --map-root-user --mount true 2>/dev/null; then
    echo "SKIP: this machine does not allow unprivileged user namespaces (unshare -rm)," \
        "so no private tmpfs can be mounted; formats/wholefile plays the full disk with" \
        "the file size limit instead"
    exit 77
fi

exec unshare --user --map-root-user --mount bash -c '
    set -euo pipefail
    disk=$(mktemp -d)
    mount -t tmpfs -o size=64k tolvaro-small-disk "$disk"
    status=0
    TOLVARO_SMALL_DISK=$disk "$1" fullDiskNamesTheCause || status=$?
    umount "$disk"
    rmdir "$disk"
    exit "$status"
' test_fulldisk "$test_binary"
