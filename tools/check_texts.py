#!/usr/bin/env python3
"""Validate the game's text catalogue in content/texts/.

Each <group>.json holds {"group": "<group>", "entries": {"name": [8 strings], ...}}.
Checks: every file parses as UTF-8 JSON with exactly that shape, the file is named after its
group, no group or entry name appears twice (duplicate JSON keys included; the few names the
game shares between groups are listed in SHARED_NAMES), every entry has
exactly eight non-empty strings without stray edge whitespace, every language carries the same
number of "%@" placeholders and no other placeholder syntax, and every entry the game reads is
present: the ones listed in REQUIRED (names the game builds at run time) and every literal entry
name of the sources (LLG::Get("group.entry") in the game, TextName{"group.entry"} in the window's
panel contracts).

bindings.json (which text view shows which entry) is checked too: each binding names a view and
an existing entry, and no view is bound twice.

Usage: tools/check_texts.py [TEXTS_DIR] [--sources DIR ...]
       (default: content/texts next to this tool; sources: src/ and apps/ next to this tool)
Exit status 0 when everything is valid, 1 otherwise.
"""

import json
import os
import re
import sys

LANGUAGES = ["English", "Chinese", "French", "German", "Italian", "Russian", "Spanish", "Portuguese"]
PLACEHOLDER = "%@"
# printf/format-style tokens that the game never substitutes; only "%@" is replaced at run time
FOREIGN_PLACEHOLDER = re.compile(r"%(?!@)[-+ #0-9.]*[a-zA-Z%]|\{[0-9]*(:[^}]*)?\}")
ENTRY_NAME = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
# Entry names the game itself uses in more than one group (looked up as group.entry); any other
# name must be unique across the whole catalogue.
SHARED_NAMES = {"description"}

# Entries the game looks up by name, per group. Extra entries are allowed.
REQUIRED = {
    "autoclick": ["autoclick", "description"],
    "womanUpgrades": ["food", "swimming", "reading", "sleep", "drinks", "walking", "watching",
                      "partner", "vitamin", "exercise", "music", "meditation"],
    "generalUpgrades": ["activityTap", "everyClick", "offlineTimeBonus",
                        "lowercaseOfflineTimeBonus", "offlineEarning", "offlineEarningInMin"],
    "inPanels": ["week", "weekWord", "welcomeBack", "spinsNotNumberLowercase", "spinsN"],
    "newBaby": ["newBaby", "youAreExpecting"],
    "settings": ["language", "later", "rate", "rateUs", "settings", "enjoyOurGame", "vibration"],
    "roulette": ["freeSpin", "letsSpin"],
    "tutorial": ["tapToGetEnergy", "tapToOpen", "tapToUpgrade", "tapToMax"],
    "dailyReward": ["canBeRewardedEvery24hours", "dailyReward", "taken", "dayN", "today"],
    "rateUs": ["wellDone", "yes", "notReally", "youAreDoingGreatJob", "fiveStars", "loveQuivanta",
               "rateUs5Stars"],
    "energy": ["energy", "getNforWatchingAds"],
    "energyX2": ["description", "energyXN", "energyX2"],
    "babySize": ["babySize", "mm", "gram", "mmUnits", "gramUnits", "length", "lengthDes", "weight"],
    "congratulations": ["congratulations", "giveName", "itsaBoy", "itsaGirl", "complete"],
    "groupUpgrades": ["ration", "leisure", "physical", "relaxation", "rationGroupBonus",
                      "leisureGroupBonus", "physicalGroupBonus", "relaxationGroupBonus"],
    "gifts": ["giftIsReady", "playForGifts", "theGiftRefreshesEvery24h", "timeForTheNextGift"],
    "global": ["claim", "collect", "free", "live", "min", "noThanks", "sec", "unlock", "upgrade",
               "watch"],
    "womenNames": ["velisse", "amelie", "sara", "nick", "abby", "amanda", "unlockVelisse",
                   "unlockAmelie", "unlockSara", "unlockNick", "unlockAbby", "unlockAmanda"],
    "roomButtons": ["buy", "_new", "preview", "use"],
    "roomCategory": ["bed", "carpet", "chair", "clock", "comod", "cupboard", "curtains", "room",
                     "shelf", "toy"],
    "roomTitle": ["azure", "berry", "caramel", "forest", "grotto", "lavender", "lemon", "lollipop",
                  "marine", "marshmallow", "meringues", "snowy", "starry", "sweet", "tender"],
    "babyWeekInfo": ["week_info_%d" % w for w in range(1, 41)],
    "babySizeCompare": ["size_compare_%d" % w for w in range(1, 41)],
    "notifications": ["giftWaitYou", "getYourReward", "freeSpinAvailable", "checkYourMom",
                      "checkYourChild", "childGrowing", "momMissYou"],
    "gameName": ["titleWord1", "titleWord2", "titleWord3"],
}


BINDINGS_FILE = "bindings.json"
SOURCE_SUFFIXES = (".cpp", ".h")
# The game's lookups of a catalogue entry by a literal name.
LOOKUP_CALL = re.compile(r"LLG::Get\(([^;]*?)\)")
CONTRACT_TEXT = re.compile(r"TextName\s+\w+\s*\{\s*\"([^\"]+)\"\s*\}")
ENTRY_LITERAL = re.compile(r"\"([A-Za-z_][A-Za-z0-9_]*\.[A-Za-z_][A-Za-z0-9_]*)\"")


class DuplicateKey(ValueError):
    pass


def _reject_duplicates(pairs):
    seen = {}
    for key, value in pairs:
        if key in seen:
            raise DuplicateKey(key)
        seen[key] = value
    return seen


def check_entry(where, texts, errors):
    if not isinstance(texts, list):
        errors.append("%s: expected a list of %d strings, got %s"
                      % (where, len(LANGUAGES), type(texts).__name__))
        return 0
    if len(texts) != len(LANGUAGES):
        errors.append("%s: has %d strings, expected %d (%s)"
                      % (where, len(texts), len(LANGUAGES), ", ".join(LANGUAGES)))
    counts = {}
    for index, text in enumerate(texts):
        language = LANGUAGES[index] if index < len(LANGUAGES) else "extra #%d" % index
        if not isinstance(text, str):
            errors.append("%s [%s]: not a string" % (where, language))
            continue
        if not text.strip():
            errors.append("%s [%s]: empty text" % (where, language))
            continue
        if text != text.strip():
            errors.append("%s [%s]: leading or trailing whitespace" % (where, language))
        foreign = FOREIGN_PLACEHOLDER.search(text.replace(PLACEHOLDER, ""))
        if foreign:
            errors.append("%s [%s]: unsupported placeholder %r (only %s is replaced)"
                          % (where, language, foreign.group(0), PLACEHOLDER))
        counts[language] = text.count(PLACEHOLDER)
    if len(set(counts.values())) > 1:
        detail = ", ".join("%s=%d" % (lang, n) for lang, n in counts.items())
        errors.append("%s: %s count differs between languages (%s)" % (where, PLACEHOLDER, detail))
    return len(texts)


def check_file(path, errors):
    """Returns (group name, entry names) or None when the file cannot be used."""
    name = os.path.basename(path)
    try:
        with open(path, "rb") as handle:
            raw = handle.read()
        doc = json.loads(raw.decode("utf-8"), object_pairs_hook=_reject_duplicates)
    except UnicodeDecodeError as err:
        errors.append("%s: not valid UTF-8 (%s)" % (name, err))
        return None
    except DuplicateKey as err:
        errors.append("%s: duplicate key %r" % (name, str(err)))
        return None
    except ValueError as err:
        errors.append("%s: invalid JSON (%s)" % (name, err))
        return None

    if not isinstance(doc, dict) or set(doc) != {"group", "entries"}:
        errors.append('%s: top level must be an object with exactly "group" and "entries"' % name)
        return None
    group, entries = doc["group"], doc["entries"]
    if not isinstance(group, str) or not group:
        errors.append('%s: "group" must be a non-empty string' % name)
        return None
    if name != group + ".json":
        errors.append('%s: file name must be "%s.json"' % (name, group))
    if not isinstance(entries, dict) or not entries:
        errors.append('%s: "entries" must be a non-empty object' % name)
        return None

    strings = 0
    for entry, texts in entries.items():
        if not ENTRY_NAME.match(entry):
            errors.append("%s: entry name %r is not an identifier" % (name, entry))
        strings += check_entry("%s.%s" % (group, entry), texts, errors)
    return group, list(entries), strings


def check_bindings(path, known, errors):
    """bindings.json: a list of {"view", "entry"[, "prefix", "postfix"]}; returns the count."""
    name = os.path.basename(path)
    try:
        with open(path, "rb") as handle:
            doc = json.loads(handle.read().decode("utf-8"), object_pairs_hook=_reject_duplicates)
    except (UnicodeDecodeError, DuplicateKey, ValueError) as err:
        errors.append("%s: cannot be read (%s)" % (name, err))
        return 0
    if not isinstance(doc, dict) or set(doc) != {"bindings"} or not isinstance(doc["bindings"], list):
        errors.append('%s: top level must be an object with exactly a "bindings" list' % name)
        return 0
    seen = {}
    for index, binding in enumerate(doc["bindings"]):
        where = "%s: bindings[%d]" % (name, index)
        if (not isinstance(binding, dict) or not isinstance(binding.get("view"), str)
                or not isinstance(binding.get("entry"), str)):
            errors.append('%s: needs "view" and "entry" texts' % where)
            continue
        extra = set(binding) - {"view", "entry", "prefix", "postfix"}
        if extra:
            errors.append("%s: unknown keys %s" % (where, ", ".join(sorted(extra))))
        for key in ("prefix", "postfix"):
            if key in binding and not isinstance(binding[key], str):
                errors.append("%s.%s: must be a text" % (where, key))
        view, entry = binding["view"], binding["entry"]
        if entry not in known:
            errors.append("%s.entry: no text entry %r" % (where, entry))
        if view in seen:
            errors.append("%s.view: %r is already bound to %r" % (where, view, seen[view]))
        else:
            seen[view] = entry
    return len(doc["bindings"])


def source_entries(roots):
    """{entry: first place it is read} for every literal entry name the sources look up."""
    found = {}
    for root in roots:
        for folder, _, names in os.walk(root):
            for file_name in sorted(names):
                if not file_name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(folder, file_name)
                with open(path, encoding="utf-8", errors="replace") as handle:
                    text = handle.read()
                literals = []
                for call in LOOKUP_CALL.finditer(text):
                    literals += [(m.group(1), call.start()) for m in ENTRY_LITERAL.finditer(call.group(1))]
                literals += [(m.group(1), m.start()) for m in CONTRACT_TEXT.finditer(text)]
                for entry, offset in literals:
                    line = text.count("\n", 0, offset) + 1
                    found.setdefault(entry, "%s:%d" % (os.path.relpath(path, root), line))
    return found


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    args = argv[1:]
    sources = []
    if "--sources" in args:
        at = args.index("--sources")
        sources = args[at + 1:]
        args = args[:at]
        if not sources:
            print("error: --sources needs at least one folder")
            return 1
    else:
        sources = [os.path.join(here, os.pardir, "src"), os.path.join(here, os.pardir, "apps")]
    texts_dir = args[0] if args else os.path.join(here, os.pardir, "content", "texts")
    texts_dir = os.path.normpath(texts_dir)
    if not os.path.isdir(texts_dir):
        print("error: %s is not a directory" % texts_dir)
        return 1
    sources = [os.path.normpath(s) for s in sources]
    for folder in sources:
        if not os.path.isdir(folder):
            print("error: %s is not a directory" % folder)
            return 1

    errors = []
    groups = {}
    total_strings = 0
    files = sorted(f for f in os.listdir(texts_dir) if f.endswith(".json") and f != BINDINGS_FILE)
    if not files:
        errors.append("no .json files in %s" % texts_dir)
    for file_name in files:
        result = check_file(os.path.join(texts_dir, file_name), errors)
        if result is None:
            continue
        group, entries, strings = result
        if group in groups:
            errors.append("%s: group %r is already defined in %s"
                          % (file_name, group, groups[group][0]))
            continue
        groups[group] = (file_name, entries)
        total_strings += strings

    for group, needed in REQUIRED.items():
        if group not in groups:
            errors.append("missing group %r" % group)
            continue
        present = set(groups[group][1])
        missing = [e for e in needed if e not in present]
        if missing:
            errors.append("group %r misses entries: %s" % (group, ", ".join(missing)))

    known = {"%s.%s" % (group, entry) for group, (_, entries) in groups.items() for entry in entries}
    bindings = 0
    if os.path.exists(os.path.join(texts_dir, BINDINGS_FILE)):
        bindings = check_bindings(os.path.join(texts_dir, BINDINGS_FILE), known, errors)
    read = source_entries(sources)
    for entry, where in sorted(read.items()):
        if entry not in known:
            errors.append("%s reads text entry %r, which the catalogue does not have" % (where, entry))

    entry_count = sum(len(entries) for _, entries in groups.values())
    print("%s: %d files, %d groups, %d entries, %d strings, %d bindings; %d entry names read by the sources"
          % (texts_dir, len(files), len(groups), entry_count, total_strings, bindings, len(read)))
    shared = {}
    for group, (_, entries) in groups.items():
        for entry in entries:
            shared.setdefault(entry, []).append(group)
    for entry, owners in sorted(shared.items()):
        if len(owners) < 2:
            continue
        owners = ", ".join(sorted(owners))
        if entry in SHARED_NAMES:
            print("note: entry name %r is shared by groups %s (looked up as group.entry)"
                  % (entry, owners))
        else:
            errors.append("entry name %r is defined in several groups: %s" % (entry, owners))

    if errors:
        for err in errors:
            print("error: " + err)
        print("FAILED: %d error(s)" % len(errors))
        return 1
    print("OK")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
