# The layers of the tree, lowest first, and the includes that cross them on purpose. Read by CheckLayers.cmake:
# a file may include its own layer and the layers below it, and a higher one only through a crossing listed here.

# "<layer>: <folder> ...": one line a layer. A folder holds everything below it unless a longer folder of
# another line claims a part; every module's tests/ folder stands with the top layer.
# The asset manager stands on the engine alone, so everything from the foundation up loads through it. The
# foundation's helpers that read design or server records (the power helpers, the sprite lookup, the award item,
# the trigger-event bus and its reactions, and the registrations that name them) stand above the records.
set(PAWNLINE_LAYERS
    "base: base"
    "platform: platform"
    "asset manager: startup/assets"
    "foundation: foundation"
    "gamedata: gamedata"
    "foundation on design records: foundation/game foundation/messenger"
    "battle/model: battle/model"
    "player: player"
    "net: net"
    "startup: startup"
    "ui: ui"
    "battle/flow: battle/flow"
    "battle views: battle/scene battle/board battle/presentation"
    "features: features"
    "registration: registration"
    "app: app"
    "tools: testsupport tools bench fuzz")

# "<from> -> <to>: <reason>": an upward include the design places. <from> and <to> are a file or a folder (which
# covers everything below it). A new crossing is added here, with its reason, or the include goes; one that no
# upward include takes any more is removed (the check fails on it).
set(PAWNLINE_LAYER_CROSSINGS
    "foundation/BaseModelObject.h -> net/Data.h: the server-mirror base that model objects derive from"
    "player -> net/records: the server's records that the player's mirror holds"
    "player/records/EventRecords.h -> net/Data.h: the world boss mirror is server data, derived from the server-mirror base"
    "player -> net/CommandCatalogue.h: the player state builds the commands it issues itself by wire name"
    "player -> net/AbstractUserCommand.h: the offers' open rules take the commands' cost test of the player's requirements"
    "player/UserDataLuckyDraw.cpp -> net/CommonData.h: the lucky draw's prices read the player's draw states kept with the shared state"
    "player/UserDataArenas.cpp -> net/CommonData.h: the unseen arena records carry the shared state's new-record flag"
    "player/UserDataPopups.cpp -> net/CommonData.h: the pop-up mails asked for since start are kept with the shared state"
    "player/UserDataFights.cpp -> battle/flow/FightSettlement.h: the fight-end replies hand their settlement to the player's streak counters"
    "battle/model -> net/records: the server's hero, troop, enemy and equipment records a battle is set up from"
    "foundation/game/CommonUtils.h -> net/records/EnemyInfo.h: the enemy power helper takes the server's enemy record a battle is set up from"
    # The battle and stage response reactions.
    "ui/respond/BattleRespondReactions.cpp -> battle/flow: the fight-end reactions read the settlements the fight-end commands carry and set the win page's old level through the battle's feature slots"
    "ui/respond/BattleRespondReactions.cpp -> battle/presentation/BattleViewEventListener.h: a fight end accepted locally deletes the battle stash and its copy in memory")
