// Reading and ageing the interface's offline database from inside the page, with the web view's
// own IndexedDB: what the shell keeps on disk, not what the interface says it keeps.

const DATABASE = "vendalume-offline";

// Opens the database as it is (no version: never an upgrade of our own), runs `use(db)` and
// closes it again, so the interface's connection is never blocked by ours.
const withDatabase = (use) => `
  const db = await new Promise((resolve, reject) => {
    const open = indexedDB.open(${JSON.stringify(DATABASE)});
    open.onerror = () => reject(open.error);
    open.onsuccess = () => resolve(open.result);
  });
  try {
    ${use}
  } finally {
    db.close();
  }`;

const request = (expression) => `await new Promise((resolve, reject) => {
    const r = ${expression};
    r.onsuccess = () => resolve(r.result);
    r.onerror = () => reject(r.error);
  })`;

async function answer(session, body, ...args) {
  const { value, error } = await session.evaluate(body, ...args);
  if (error !== undefined) throw new Error(`the page could not read its offline database: ${error}`);
  return value;
}

// Every record of one table; an empty list while the table does not exist yet.
export function readTable(session, table) {
  return answer(
    session,
    withDatabase(`
      const [table] = args;
      if (!db.objectStoreNames.contains(table)) return [];
      return ${request("db.transaction(table).objectStore(table).getAll()")};`),
    table,
  );
}

// The queue as the interface reads it: the push keeps each answer beside its record, still stored
// as pending, until a pull folds it in, and until then the answer is the record's state. Both
// tables are read in one transaction, so a fold cannot come between the two reads.
export function readOutbox(session) {
  return answer(
    session,
    withDatabase(`
      if (!db.objectStoreNames.contains("outbox")) return [];
      const stores = db.objectStoreNames.contains("outboxVerdicts") ? ["outbox", "outboxVerdicts"] : ["outbox"];
      const transaction = db.transaction(stores);
      // Both reads are asked for before anything is awaited, while the transaction is alive.
      const read = async (name) => ${request("transaction.objectStore(name).getAll()")};
      const [records, verdicts = []] = await Promise.all(stores.map(read));
      const byId = new Map(verdicts.map((verdict) => [verdict.id, verdict]));
      return records.map((record) => (record.state === "pending" && byId.has(record.id) ? { ...record, ...byId.get(record.id) } : record));`),
  );
}

export async function readMeta(session, key) {
  const records = await readTable(session, "meta");
  return records.find((record) => record.key === key)?.value ?? null;
}

// Moves an operator's last online sign-in `days` into the past.
export function ageOperator(session, email, days) {
  return answer(
    session,
    withDatabase(`
      const [email, at] = args;
      // The write follows the read inside the read's own callback: the transaction is sure to be
      // alive there.
      await new Promise((resolve, reject) => {
        const store = db.transaction("operators", "readwrite").objectStore("operators");
        const read = store.get(email);
        read.onerror = () => reject(read.error);
        read.onsuccess = () => {
          if (!read.result) return reject(new Error("no operator record for " + email));
          const write = store.put({ ...read.result, verifiedAt: new Date(at).toISOString() });
          write.onsuccess = () => resolve();
          write.onerror = () => reject(write.error);
        };
      });
      return true;`),
    email,
    Date.now() - days * 86_400_000,
  );
}
