"use client";

import { lazyNamed } from "@/ui";

// What the counter shows only on request (the dialogs) or after a sale (its result): each is its own
// chunk, fetched right after the counter's first render because the page mounts them closed, so the
// first load carries the grid and the cart only and opening a dialog later does not wait.
export const CancelSaleDialog = lazyNamed(() => import("./CancelSaleDialog"), "CancelSaleDialog");
export const DiscountDialog = lazyNamed(() => import("./DiscountDialog"), "DiscountDialog");
export const IdentifyCustomerDialog = lazyNamed(() => import("./IdentifyCustomerDialog"), "IdentifyCustomerDialog");
export const NfcePendingDialog = lazyNamed(() => import("./NfcePendingDialog"), "NfcePendingDialog");
export const PaymentDialog = lazyNamed(() => import("./PaymentDialog"), "PaymentDialog");
export const SaleCompleteView = lazyNamed(() => import("./SaleCompleteView"), "SaleCompleteView");
export const SaleErrorDialog = lazyNamed(() => import("./SaleErrorDialog"), "SaleErrorDialog");
export const UnitPickerDialog = lazyNamed(() => import("./UnitPickerDialog"), "UnitPickerDialog");
