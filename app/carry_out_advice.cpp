/*
 * Maps each advice to a single board call, the same ones the keys use.
 */
#include "app/carry_out_advice.h"

#include "game/board.h"

void carryOutAdvice(Board& board, Advice advice, AdviceForm form)
{
    switch (advice) {
    case Advice::Rotate:
        // Must match the direction advise() tests with canRotate(false) before giving this advice.
        board.rotate(false);
        break;
    case Advice::Left:
        board.moveLeft();
        break;
    case Advice::Right:
        board.moveRight();
        break;
    case Advice::Down:
        if (form == AdviceForm::tick) {
            board.drop();
        } else {
            board.stepDown(false);
        }
        break;
    }
}
