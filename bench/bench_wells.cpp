/*
 * Holds the measured wells as pictures and hands out one shared list of them.
 */
#include "bench/bench_wells.h"

const std::vector<BenchWell>& benchWells()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Each picture row is 12 characters wide, and every row drawn in mid_game and
    // high_ragged has a gap, so only full_rows starts with complete rows.
    static const std::vector<BenchWell> wells{
        {"empty", {}},
        {"mid_game",
         {
             "......X.....",
             ".X....XX....",
             ".XX..XXX...X",
             "XXX.XXXXX.XX",
             "XXXXXXX.XXXX",
             "XX.XXXXXXXXX",
             "XXXXX.XXXXXX",
             "XXXXXXXXX.XX",
             "X.XXXXXXXXXX",
         }},
        {"high_ragged",
         {
             "X..........X",
             "X.........XX",
             "XX..X.....XX",
             "XX.XX...X.XX",
             "XXXXX..XX.XX",
             "XXXXX.XXXXX.",
             "XXX.XXXXXXXX",
             "XXXXXXXX.XXX",
             ".XXXXXXXXXXX",
             "XXXXXX.XXXXX",
             "XXX.XXXXXXXX",
             "XXXXXXXXXX.X",
             "XXXXX.XXXXXX",
             "X.XXXXXXXXXX",
             "XXXXXXXXX.XX",
         }},
        {"full_rows", std::vector<std::string>(8, "XXXXXXXXXXXX")},
    };
    return wells;
}
