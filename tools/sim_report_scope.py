"""Which games of its run a report holds, in the words of the page's title and
table: a shard, a game alone, a merge, and whether every game it asked for finished."""


def counted(number, word):
    return f"{number:,} {word}" + ("" if number == 1 else "s")


def _alone(run):
    """The game played alone with --game, which a report names only by its number."""
    summary = run.summary
    if "shard" in summary or summary["games_asked"] != 1 or summary["per_game"] != 1 or run.first_game == 0:
        return None
    return run.first_game


def part(run):
    """What share of its run the report holds, or None when it is of the whole run."""
    shard = run.summary.get("shard")
    if shard:
        return f"shard {shard['index']}/{shard['count']} of {counted(shard['run_games'], 'game')}"
    game = _alone(run)
    return None if game is None else f"game {game} alone"


def provenance(run):
    shards = run.summary["timing"].get("shards")
    share = part(run)
    if share:
        return f"partial: {share}"
    return f"the whole run, merged from {counted(len(shards), 'shard')}" if shards else "the whole run"


def status(run):
    """None when every game asked for finished; else what became of the others."""
    summary = run.summary
    missing = [counted(summary["lost_games"], "game") + " lost"] if summary["lost_games"] else []
    if summary.get("interrupted_games"):
        missing.append(f"{summary['interrupted_games']:,} cut short")
    if summary["not_played"]:
        missing.append(f"{summary['not_played']:,} not played")
    if not summary["interrupted"] and not missing:
        return None
    return ", ".join([f"{'interrupted' if summary['interrupted'] else 'partial'}: {summary['games']:,} of "
                      f"{counted(summary['games_asked'], 'game')} finished", *missing])


def title(run):
    summary = run.summary
    games = counted(summary["games_asked"], "game")
    share = f"{part(run)} ({games})" if "shard" in summary else part(run)
    words = [f"seed {summary['seed']}", share or games]
    if summary["timing"].get("shards"):
        words.append(f"merged from {counted(len(summary['timing']['shards']), 'shard')}")
    state = status(run)
    return ", ".join(words + ([state] if state else []))
