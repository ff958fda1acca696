import { cn } from "@/shared/format";
import { brandConstants, iconUrl, productSiteHost } from "./brand";

export function BrandIcon({ size = 32, className }: { size?: number; className?: string }) {
  return <img src={iconUrl} alt="" aria-hidden="true" width={size} height={size} className={cn("shrink-0", className)} />;
}

// The product's own line: its name (short) or the brand line, then the site's host.
export function BrandLink({ short = false, className }: { short?: boolean; className?: string }) {
  return (
    <a href={brandConstants.productSite} target="_blank" rel="noopener noreferrer" className={cn("hover:underline", className)}>
      {short ? brandConstants.productName : brandConstants.brandLine} · {productSiteHost()}
    </a>
  );
}

export const BrandMark = { Icon: BrandIcon, Link: BrandLink };
