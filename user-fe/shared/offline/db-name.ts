// The local database's name, apart from its schema so that naming it loads no Dexie.
export const OFFLINE_DB_NAME = "vendalume-offline";
