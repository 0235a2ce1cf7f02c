#pragma once

// The two dictionaries: Polish–Esperanto and Esperanto–Polish.
enum class Side { pl, eo };

inline Side otherSide(Side side)
{
    return side == Side::pl ? Side::eo : Side::pl;
}
