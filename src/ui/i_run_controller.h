#pragma once
// What the screens need from the run controller (which lives above them): start the run on the
// starting stats, restart it, and read its kill count, hero and wave spawner.
namespace vesk {

class CharacterStats;
class PlayerScript;
class SpawnManager;

class IRunController {
public:
    virtual ~IRunController() = default;
    virtual void StartGame(const CharacterStats& playerStartingStats) = 0;
    virtual void Restart() = 0;
    virtual int Kills() const = 0;
    virtual PlayerScript* RunPlayer() const = 0;
    virtual SpawnManager* RunSpawner() const = 0;
    /// The chapter this run plays, from 0 (-1: not known).
    virtual int RunChapterIndex() const { return -1; }
};

}  // namespace vesk
