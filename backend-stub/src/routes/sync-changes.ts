// The pull side: what each collection holds for a store right now, and the changes since a
// cursor. Every record gets a revision the first time it is served and a new one whenever it has
// changed since, so routes that write products or customers need not report their changes: the
// tracker notices them on the next pull after the write (see servedView). A cursor is the revision
// of the last record served.

import type { ChangeTracker } from "../sync/records.js";
import type { StubState } from "../state.js";
import type { StubStore } from "../records.js";
import { toStaffMember } from "./users.js";
import { perUser, requiresOpen } from "../cash-register/sessions.js";
import { stateWrites, touchedSince } from "../state-writes.js";

export const SYNC_COLLECTIONS = ["config", "people", "cashSessions", "products", "productItems", "customers", "attributes"] as const;
export type SyncCollection = (typeof SYNC_COLLECTIONS)[number];

type Row = { id: string } & Record<string, unknown>;

function withoutStore<T extends { storeId: string }>(record: T): Omit<T, "storeId"> {
  const { storeId: _storeId, ...rest } = record;
  return rest;
}

// The large collections: the store's rows, and the row of one id. Rows are keyed by id, so of two
// records of one id the later in the list is the one served.
interface LargeSource {
  rows: (storeId: string) => Row[];
  rowOf: (storeId: string, id: string) => Row | undefined;
}

function sourceOf<R extends { id: string; storeId: string }>(records: readonly R[], row: (record: R) => Row): LargeSource {
  return {
    rows: (storeId) => records.filter((record) => record.storeId === storeId).map(row),
    rowOf: (storeId, id) => {
      for (let index = records.length - 1; index >= 0; index -= 1) {
        const record = records[index]!;
        if (record.id === id && record.storeId === storeId) return row(record);
      }
      return undefined;
    },
  };
}

function largeSource(state: StubState, collection: SyncCollection): LargeSource | null {
  switch (collection) {
    case "products":
      return sourceOf(state.products, (product) => ({ customProperties: [], ...withoutStore(product) }));
    case "productItems": {
      // Units travel with their values' names, so the counter can show them without a lookup.
      const names = new Map(state.catalogue.attributes.map((attribute) => [attribute.id, attribute.name]));
      return sourceOf(state.catalogue.items, ({ storeId: _storeId, attributeValues, ...unit }) => ({
        ...unit,
        attributes: attributeValues.map((value) => ({ attributeId: value.attributeId, name: names.get(value.attributeId) ?? "", value: value.value })),
      }));
    }
    case "customers":
      return sourceOf(state.customers, withoutStore);
    default:
      return null;
  }
}

/** Every row the collection holds for the store now. */
export function collectionRows(state: StubState, storeId: string, collection: SyncCollection): Row[] {
  switch (collection) {
    case "config":
      return [configRow(state, storeId)];
    case "people":
      return state.users.filter((user) => user.storeId === storeId).map((user) => ({ ...toStaffMember(user) }));
    case "cashSessions":
      return state.cashSessions
        .filter((session) => session.storeId === storeId)
        .map(({ counts: _counts, notes: _notes, closedByUserId: _closer, ...session }) => withoutStore(session));
    case "attributes":
      return state.catalogue.attributes.filter((attribute) => attribute.storeId === storeId).map(withoutStore);
    default:
      return largeSource(state, collection)!.rows(storeId);
  }
}

// Other routes may keep the store's company settings, feature list and cash-register switches on
// the store itself; those win over the offline seeds, and the switches are read by the rule the
// registers themselves follow.
type StoreSettings = { features?: Array<{ featureKey: string; enabled: boolean }>; company?: Record<string, unknown>; requireOpenCashRegister?: boolean; cashRegisterPerUser?: boolean };

function configRow(state: StubState, storeId: string): Row {
  const store = state.stores.find((candidate) => candidate.id === storeId) as (StubStore & StoreSettings) | undefined;
  const seeded = state.sync.configs.get(storeId);
  const company: Record<string, unknown> = { requireOpenCashRegister: false, cashRegisterPerUser: false, ...seeded?.company, ...store?.company };
  if (store) Object.assign(company, { requireOpenCashRegister: requiresOpen(store), cashRegisterPerUser: perUser(store) });
  return {
    id: "config",
    company,
    features: (store?.features ?? seeded?.features ?? []).map(({ featureKey, enabled }) => ({ featureKey, enabled })),
    // As the settings list answers them, so the copy can stand in for it.
    permissions: (store?.permissions ?? []).map((setting) => ({ ...setting })),
  };
}

function trackerOf(state: StubState, storeId: string, collection: SyncCollection): ChangeTracker {
  const key = `${storeId}|${collection}`;
  let tracker = state.sync.trackers.get(key);
  if (!tracker) {
    tracker = { revisions: new Map(), tombstones: new Map() };
    state.sync.trackers.set(key, tracker);
  }
  return tracker;
}

function nextRevision(state: StubState, storeId: string): number {
  const rev = (state.sync.revisions.get(storeId) ?? 0) + 1;
  state.sync.revisions.set(storeId, rev);
  return rev;
}

// Brings the tracker up to date with the collection as it is now; answers the rows by id.
function refresh(state: StubState, storeId: string, collection: SyncCollection): Map<string, Row> {
  const tracker = trackerOf(state, storeId, collection);
  const rows = new Map(collectionRows(state, storeId, collection).map((row) => [row.id, row]));
  for (const [id, row] of rows) trackRow(state, storeId, tracker, id, row);
  for (const id of [...tracker.revisions.keys()]) if (!rows.has(id)) trackRemoval(state, storeId, tracker, id);
  return rows;
}

// A record's row seen now: its revision moves when the row differs from the one last seen. The
// new revision, or null when the row is unchanged.
function trackRow(state: StubState, storeId: string, tracker: ChangeTracker, id: string, row: Row): number | null {
  const fingerprint = JSON.stringify(row);
  if (tracker.revisions.get(id)?.fingerprint === fingerprint) return null;
  const rev = nextRevision(state, storeId);
  tracker.revisions.set(id, { fingerprint, rev });
  tracker.tombstones.delete(id);
  return rev;
}

// A record gone now: a tombstone with a new revision, or null when it was not known.
function trackRemoval(state: StubState, storeId: string, tracker: ChangeTracker, id: string): number | null {
  if (!tracker.revisions.delete(id)) return null;
  const rev = nextRevision(state, storeId);
  tracker.tombstones.set(id, rev);
  return rev;
}

// Brings the tracker up to date with the records of these ids alone (changed, added or removed);
// the view's rows and changes follow.
function refreshTouched(state: StubState, storeId: string, collection: SyncCollection, view: ServedView, ids: ReadonlySet<string>): void {
  const tracker = trackerOf(state, storeId, collection);
  const source = largeSource(state, collection)!;
  const changed: Change[] = [];
  for (const id of ids) {
    const row = source.rowOf(storeId, id);
    if (row === undefined) view.rows.delete(id);
    else view.rows.set(id, row);
    const rev = row === undefined ? trackRemoval(state, storeId, tracker, id) : trackRow(state, storeId, tracker, id, row);
    if (rev !== null) changed.push({ id, rev, deleted: row === undefined });
  }
  if (changed.length === 0) return;
  // The new revisions are the newest: they go last, and the records' older changes go.
  const again = new Set(changed.map((change) => change.id));
  view.changes = [...view.changes.filter((change) => !again.has(change.id)), ...changed];
}

export interface PullAnswer {
  upserts: Row[];
  deletes: string[];
  cursor: string;
  more: boolean;
}

/** null cursor: the snapshot, without deletions; else the changes after that revision. */
export function pullPage(state: StubState, storeId: string, collection: SyncCollection, cursor: number | null): PullAnswer {
  const { rows, changes } = servedView(state, storeId, collection);
  const after = cursor ?? 0;
  const page: Change[] = [];
  let more = false;
  // The changes are in revision order: the page starts after the cursor's.
  for (let index = firstAfter(changes, after); index < changes.length; index += 1) {
    const change = changes[index]!;
    if (change.deleted && cursor === null) continue;
    if (page.length === state.sync.pageSize) {
      more = true;
      break;
    }
    page.push(change);
  }
  const last = page.at(-1);
  return {
    upserts: page.filter((change) => !change.deleted).map((change) => rows.get(change.id)!),
    deletes: page.filter((change) => change.deleted).map((change) => change.id),
    cursor: String(last?.rev ?? (cursor === null ? currentRevision(state, storeId) : after)),
    more,
  };
}

interface Change {
  id: string;
  rev: number;
  deleted: boolean;
}

interface ServedView {
  /** What the view was worked out from: the stand-in's writes and the collection's sources. */
  writes: number;
  sources: unknown[];
  rows: Map<string, Row>;
  /** Every revision and tombstone of the collection, in revision order. */
  changes: Change[];
}

// The state a collection's rows come from, each list with its length: a list replaced or grown
// shows here even when no request wrote it (the seeds and tests change the state directly).
function sourcesOf(state: StubState, collection: SyncCollection): unknown[] {
  const lists: unknown[][] =
    collection === "products" ? [state.products] : collection === "productItems" ? [state.catalogue.items, state.catalogue.attributes] : collection === "customers" ? [state.customers] : [];
  return lists.flatMap((list) => [list, list.length]);
}

// The large collections are looked at again only when something may have changed them since the
// last pull: a request that writes, or one of their lists replaced, grown or cut. Looking at each
// of 200,000 products for every page of 500 made a first copy's pages slower as the catalogue grew
// (over a second a page), and the copy quadratic. After writes that said what they touched (a
// sale, its cancellation, a push from a register) only those records are looked at: the pull after
// a sale fingerprinted the whole catalogue again (1.4 s at 200,000 products, during a first copy).
// The small ones are looked at on every pull.
const views = new WeakMap<ChangeTracker, ServedView>();

function servedView(state: StubState, storeId: string, collection: SyncCollection): ServedView {
  const tracker = trackerOf(state, storeId, collection);
  const sources = sourcesOf(state, collection);
  const kept = views.get(tracker);
  const writes = stateWrites(state);
  if (sources.length > 0 && kept !== undefined && kept.sources.every((source, index) => source === sources[index])) {
    if (kept.writes === writes) return kept;
    const touched = touchedSince(state, collection, kept.writes);
    if (touched !== null) {
      refreshTouched(state, storeId, collection, kept, touched);
      kept.writes = writes;
      return kept;
    }
  }
  const rows = refresh(state, storeId, collection);
  const changes: Change[] = [];
  for (const [id, { rev }] of tracker.revisions) changes.push({ id, rev, deleted: false });
  for (const [id, rev] of tracker.tombstones) changes.push({ id, rev, deleted: true });
  changes.sort((a, b) => a.rev - b.rev);
  const view = { writes, sources, rows, changes };
  views.set(tracker, view);
  return view;
}

// The first change whose revision is above `after`.
function firstAfter(changes: readonly Change[], after: number): number {
  let low = 0;
  let high = changes.length;
  while (low < high) {
    const middle = (low + high) >>> 1;
    if (changes[middle]!.rev <= after) low = middle + 1;
    else high = middle;
  }
  return low;
}

function currentRevision(state: StubState, storeId: string): number {
  return state.sync.revisions.get(storeId) ?? 0;
}
