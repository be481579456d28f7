#pragma once
// The game server's answers to the choice package commands, shared by the tests and the development server:
// every package may open and pop up, every unit may be bought, and a claim of the sample package's bought unit
// grants that reward of the unit (content/sample/ChoicePackageUnit.json); any other claim grants nothing.

namespace testsupport {

class GameServer;

struct ChoicePackageAnswers {
    static void Serve(GameServer& server);
};

}  // namespace testsupport
