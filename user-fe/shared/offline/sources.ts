// The two doors through which the counter and the cash dialogs reach the catalogue and the
// register: over the server's API, or over this computer's copy and outbox when it sells offline.
// Both implementations answer the same shapes, so the screens never know which one they hold.

import type {
  CashCloseRequest,
  CashMovementKind,
  CurrentCashRegister,
  Customer,
  Product,
  ProductItem,
} from "@/shared/records";

export interface SellerOption {
  id: string;
  name: string;
  // Null means no limit.
  maxDiscountPercent: number | null;
}

export interface UnitPage {
  data: ProductItem[];
  total: number;
  page: number;
  perPage: number;
}

export interface CatalogSource {
  // True when this is the local copy.
  local: boolean;
  products(search?: string, barcode?: string): Promise<Product[]>;
  availableUnits(productId: string, pageSize: number): Promise<UnitPage>;
  searchUnits(productId: string, text: string): Promise<ProductItem[]>;
  searchCustomers(text: string): Promise<Customer[]>;
  sellers(): Promise<SellerOption[]>;
}

export interface RegisterOpenRequest {
  openingChange: number;
  shift?: string;
  notes?: string;
}

export interface RegisterMovementRequest {
  kind: CashMovementKind;
  amount: number;
  note?: string;
  idempotencyKey: string;
}

export interface RegisterWriteResult {
  id: string;
  number: number | null;
  // True while the command waits in this computer's outbox.
  queued: boolean;
}

export interface RegisterSource {
  local: boolean;
  current(): Promise<CurrentCashRegister>;
  open(request: RegisterOpenRequest): Promise<RegisterWriteResult>;
  movement(sessionId: string, request: RegisterMovementRequest): Promise<RegisterWriteResult>;
  close(sessionId: string, request: CashCloseRequest): Promise<RegisterWriteResult>;
}
