#pragma once
// A source of pawns for the board: the initial layout or the refills. The generators themselves and their
// operations belong to the board's generator family.

class IPawnGenerator {
public:
    virtual ~IPawnGenerator() = default;
};
