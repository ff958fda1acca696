"use client";

import { useAuth } from "@/shared/session";
import { FEATURES, useFeatures } from "@/shared/store-context";
import { BlingConnectionCard } from "./BlingConnectionCard";
import { BlingIssuerUnitsCard } from "./BlingIssuerUnitsCard";
import { McpIntegrationCard } from "./McpIntegrationCard";

// The settings' integrations: the Bling connection and issuer units for those who manage the store, the AI connector
// for everyone of a store that has it.
export function IntegrationsTab() {
  const { isAdminOrManager } = useAuth();
  const { hasFeature } = useFeatures();
  const bling = isAdminOrManager && (hasFeature(FEATURES.COMPLEMENTARY_BILLING) || hasFeature(FEATURES.BLING_INVOICE));
  return (
    <div className="flex flex-col gap-4">
      {bling && <BlingConnectionCard />}
      {isAdminOrManager && hasFeature(FEATURES.BLING_INVOICE) && <BlingIssuerUnitsCard />}
      {hasFeature(FEATURES.MCP) && <McpIntegrationCard />}
    </div>
  );
}
