// The stand-in's whole in-memory world. One StubState belongs to one running stub; reset() refills
// it in place from the seeds, so references that tests hold (stub.state) stay valid.

import type { FiscalBook } from "./fiscal/records.js";
import type { AccessGrant, Customer, IdempotencyRecord, PasswordResetGrant, Product, RefreshGrant, SentEmail, SessionUser, StubStore, StubUser } from "./records.js";
import type { StubServiceInvoice } from "./sales/nfse.js";
import { createFiscalScript, type FiscalScript, type StubSale } from "./sales/records.js";
import { seedCustomers, seedProducts, seedStores, seedUsers } from "./seeds.js";
import type { CashMovementRecord, CashSessionRecord } from "./cash-register/records.js";
import { seedSyncState } from "./seeds/sync.js";
import type { SyncState } from "./sync/records.js";
import { seedCatalogue } from "./seeds/catalogue.js";
import type { CatalogueState } from "./catalogue/records.js";
import { seedCustomerRecords } from "./seeds/customers.js";
import type { CustomerRecordsState } from "./customers/records.js";
import { seedSales } from "./seeds/sales.js";
import { seedCommissions } from "./seeds/commissions.js";
import type { CommissionsState } from "./commissions/records.js";
import { createQuoteBook, type QuoteBook } from "./quotes/records.js";
import { seedServiceOrders } from "./seeds/service-orders.js";
import type { StubServiceOrder } from "./service-orders/records.js";
import type { StockMovementRecord } from "./inventory/movements.js";
import { seedNfeState, type NfeState } from "./inventory/nfe-state.js";
import { seedPurchasing } from "./seeds/purchasing.js";
import type { PurchasingState } from "./purchases/records.js";
import { seedStockCounts, type StubStockCount } from "./stock-counts/records.js";
import type { BillingState } from "./billing/records.js";
import { seedBilling } from "./seeds/billing.js";
import { seedMcp, type McpState } from "./mcp/records.js";
import type { BlingState } from "./bling/records.js";
import { seedBling } from "./seeds/bling.js";
import { createNfeDraftsState, type NfeDraftsState } from "./nfe-drafts/records.js";
import type { FinanceState } from "./finance/records.js";
import { seedAccountant, type AccountantState } from "./accountant/records.js";
import { seedFinance, seedFinanceTitles } from "./seeds/finance.js";
import type { ErpState } from "./erp/records.js";
import { seedErp } from "./seeds/erp.js";
import type { TwoPartState } from "./two-part/records.js";

export interface StubState {
  stores: StubStore[];
  users: StubUser[];
  products: Product[];
  customers: Customer[];
  catalogue: CatalogueState;
  customerRecords: CustomerRecordsState;
  accessTokens: Map<string, AccessGrant>;
  refreshTokens: Map<string, RefreshGrant>;
  /** Keyed by method and path, store and Idempotency-Key; see idempotency.ts. */
  idempotency: Map<string, IdempotencyRecord>;
  /** Device credentials the server knows, with the store each was issued for. */
  deviceCredentials: Map<string, { storeId: string }>;
  passwordResets: Map<string, PasswordResetGrant>;
  outbox: SentEmail[];
  /** Offline operation: devices, pushed commands and what they created, pull cursors. */
  sync: SyncState;
  sales: StubSale[];
  serviceInvoices: StubServiceInvoice[];
  /** Scripted NFC-e answers and the clock of the fiscal deadlines. */
  fiscal: FiscalScript;
  cashSessions: CashSessionRecord[];
  cashMovements: CashMovementRecord[];
  /** Per store: operation natures, NF-e issuers and NFC-e inutilisation requests. */
  fiscalBooks: Map<string, FiscalBook>;
  /** Quotes with their numbering per store. */
  quotes: QuoteBook;
  serviceOrders: StubServiceOrder[];
  /** Every change of stock; written only through inventory/movements.ts. */
  stockMovements: StockMovementRecord[];
  /** NF-e XML entries: access keys imported and supplier codes remembered. */
  nfe: NfeState;
  /** Suppliers and purchases; the payables they created are finance titles. */
  purchasing: PurchasingState;
  stockCounts: StubStockCount[];
  /** Bank agreements, receivable titles with their boletos, sends and public links. */
  billing: BillingState;
  /** The AI connector: OAuth clients and the authorisations given to them. */
  mcp: McpState;
  /** Set-up, cash accounts, categories, the titles with their installments and the settlements. */
  finance: FinanceState;
  /** Commission payments and the expenses they booked. */
  commissions: CommissionsState;
  /** Each store's accountant, the packages sent and the public site their links open. */
  accountant: AccountantState;
  /** The store's Bling account: orders, natures, the NFs issued and the emissions prepared. */
  bling: BlingState;
  /** NF-e drafts assembled from Bling orders, with their change history. */
  nfeDrafts: NfeDraftsState;
  /** The store's Bling: its connection, orders, proposals and NFs, and the charges reconciled with them. */
  erp: ErpState;
  /** Two-part calculations of complementary billing and their Pix charges. */
  twoPart: TwoPartState;
}

export function createState(): StubState {
  const titles = seedFinanceTitles();
  return {
    stores: seedStores(),
    users: seedUsers(),
    products: seedProducts(),
    customers: seedCustomers(),
    catalogue: seedCatalogue(),
    customerRecords: seedCustomerRecords(),
    accessTokens: new Map(),
    refreshTokens: new Map(),
    idempotency: new Map(),
    deviceCredentials: new Map(),
    passwordResets: new Map(),
    outbox: [],
    sync: seedSyncState(),
    sales: seedSales(),
    serviceInvoices: [],
    fiscal: createFiscalScript(),
    cashSessions: [],
    cashMovements: [],
    fiscalBooks: new Map(),
    quotes: createQuoteBook(),
    serviceOrders: seedServiceOrders(),
    stockMovements: [],
    nfe: seedNfeState(),
    purchasing: seedPurchasing(),
    stockCounts: seedStockCounts(),
    billing: seedBilling(titles),
    mcp: seedMcp(),
    finance: seedFinance(titles),
    commissions: seedCommissions(),
    accountant: seedAccountant(),
    bling: seedBling(),
    nfeDrafts: createNfeDraftsState(),
    erp: seedErp(),
    twoPart: { calculations: [], pixShares: [] },
  };
}

export function resetState(state: StubState): void {
  Object.assign(state, createState());
}

export function findStore(state: StubState, storeId: string | null): StubStore | undefined {
  return storeId === null ? undefined : state.stores.find((store) => store.id === storeId);
}

export function toSessionUser(state: StubState, user: StubUser): SessionUser {
  return {
    id: user.id,
    name: user.name,
    email: user.email,
    role: user.role,
    storeId: user.storeId,
    storeSlug: findStore(state, user.storeId)?.slug ?? null,
  };
}
