// Every product route of the stand-in, one module per feature of the interface.

import type { RouteDefinition } from "../context.js";
import { accountantRoutes } from "./accountant.js";
import { authRoutes } from "./auth.js";
import { billingRoutes } from "./billing.js";
import { billingBatchRoutes } from "./billing-batch.js";
import { billingSetupRoutes } from "./billing-setup.js";
import { billingSubscriptionRoutes } from "./billing-subscriptions.js";
import { mailSenderRoutes } from "./mail-sender.js";
import { mcpRoutes } from "./mcp.js";
import { blingRoutes } from "./bling.js";
import { complementaryBillingRoutes } from "./complementary-billing.js";
import { twoPartRoutes } from "./two-parts.js";
import { cashRegisterRoutes } from "./cash-register.js";
import { customerRoutes } from "./customers.js";
import { deviceRoutes } from "./devices.js";
import { fileRoutes } from "./files.js";
import { financeRoutes } from "./finance.js";
import { financeReportRoutes } from "./finance-reports.js";
import { fiscalRoutes } from "./fiscal.js";
import { healthRoutes } from "./health.js";
import { importRoutes } from "./imports.js";
import { inventoryRoutes } from "./inventory.js";
import { inventoryNfeRoutes } from "./inventory-nfe.js";
import { nfeDraftRoutes } from "./nfe-drafts.js";
import { blingInvoiceRoutes } from "./bling-invoices.js";
import { invoiceChargeRoutes } from "./invoice-charges.js";
import { posRoutes } from "./pos.js";
import { quoteRoutes } from "./quotes.js";
import { reportRoutes } from "./reports.js";
import { commissionRoutes } from "./commissions.js";
import { purchaseRoutes } from "./purchases.js";
import { stockCountRoutes } from "./stock-counts.js";
import { catalogueRoutes } from "./products.js";
import { saleRoutes } from "./sales.js";
import { serviceInvoiceRoutes } from "./service-invoices.js";
import { serviceOrderRoutes } from "./service-orders.js";
import { settingsRoutes } from "./settings.js";
import { syncRoutes } from "./sync.js";
import { userRoutes } from "./users.js";

export function productRoutes(): RouteDefinition[] {
  return [...healthRoutes, ...authRoutes, ...userRoutes, ...saleRoutes, ...serviceInvoiceRoutes, ...catalogueRoutes, ...fileRoutes, ...customerRoutes, ...settingsRoutes, ...fiscalRoutes, ...syncRoutes, ...deviceRoutes, ...cashRegisterRoutes, ...posRoutes, ...quoteRoutes, ...serviceOrderRoutes, ...inventoryRoutes, ...inventoryNfeRoutes, ...purchaseRoutes, ...stockCountRoutes, ...billingRoutes, ...billingSetupRoutes, ...billingSubscriptionRoutes, ...mailSenderRoutes, ...mcpRoutes, ...blingRoutes, ...complementaryBillingRoutes, ...twoPartRoutes, ...billingBatchRoutes, ...financeRoutes, ...financeReportRoutes, ...accountantRoutes, ...reportRoutes, ...commissionRoutes, ...nfeDraftRoutes, ...blingInvoiceRoutes, ...invoiceChargeRoutes, ...importRoutes];
}
