#pragma once
// The chain's entry point, declared for the reader templates that call back into it. The definition, which
// picks the reader of a member type from the four resolvers, is in ReaderChain.h; include that to decode.

template <class M>
struct Formatter;

class MessagePackReader;

// Decodes into an existing object (defined in StandardFormatters.h).
template <class M>
void ReadInto(MessagePackReader& reader, M& target);
