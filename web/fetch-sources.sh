#!/usr/bin/env bash
# Fetches the Debian source packages the browser build compiles itself (SQLite, SDL2, Dear ImGui) into
# DEST, through an APT configuration of its own that adds the deb-src lines: the system's sources stay
# as they are. Already unpacked packages are left alone.
#   web/fetch-sources.sh DEST
set -euo pipefail
dest=$(realpath -m "${1:?usage: fetch-sources.sh DEST}")
apt_dir=$dest/apt
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"

# The system's own archives, as source archives.
: >"$apt_dir/sources.list"
for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed -e 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*\)/deb-src \1/p' /etc/apt/sources.list >"$apt_dir/sources.list"
fi

apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")

declare -A want=([sqlite3]=sqlite3 [libsdl2]=libsdl2 [imgui]=imgui [zlib]=zlib)
missing=()
for pkg in "${!want[@]}"; do
    compgen -G "$dest/$pkg-*/" >/dev/null || missing+=("$pkg")
done
if [ ${#missing[@]} -eq 0 ] && [ -f "$dest/sqlite-amalg/sqlite3.c" ]; then
    exit 0
fi

[ ${#missing[@]} -eq 0 ] || apt-get "${apt_opts[@]}" update -qq
cd "$dest"
for pkg in "${missing[@]}"; do
    # The newest version first; a mirror may lack an update's files, and then an older version serves.
    apt-get "${apt_opts[@]}" source -qq "$pkg" && continue
    for v in $(apt-cache "${apt_opts[@]}" showsrc "$pkg" | sed -n 's/^Version: //p' | sort -rV); do
        apt-get "${apt_opts[@]}" source -qq "$pkg=$v" && continue 2
    done
    echo "fetch-sources: no version of $pkg could be fetched" >&2
    exit 1
done

# SQLite's single-file amalgamation, generated from its source tree (needs tclsh).
if [ ! -f "$dest/sqlite-amalg/sqlite3.c" ]; then
    mkdir -p "$dest/sqlite-amalg"
    (cd "$dest/sqlite-amalg" && ../sqlite3-*/configure >/dev/null && make sqlite3.c >/dev/null)
fi
