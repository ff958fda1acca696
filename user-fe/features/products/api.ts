import { apiJson, buildQuery, pathSegment } from "@/shared/api";
import type {
  AttributeScope,
  CapturePoint,
  Category,
  Product,
  ProductAttribute,
  ProductItem,
  ProductItemStatus,
  ProductType,
} from "@/shared/records";

export type * from "@/shared/records/product";
export { CapturePoint } from "@/shared/records/product";

export interface ListAnswer<Row> {
  data: Row[];
  total: number;
}

export interface ProductListQuery {
  search?: string;
  category?: string;
  type?: ProductType | "";
  lowStock?: boolean;
  active?: boolean;
  page?: number;
  perPage?: number;
}

export interface ProductItemListQuery {
  status?: ProductItemStatus;
  page?: number;
  perPage?: number;
}

export interface CategoryBody {
  name: string;
  description: string;
}

export interface ProductAttributeBody {
  name: string;
  type: ProductAttribute["type"];
  scope: AttributeScope;
  required: boolean;
  categoryName?: string;
  capturePoint: CapturePoint;
}

// The product form's body; PATCH takes any subset of it.
export type ProductBody = Partial<Omit<Product, "id" | "images" | "customProperties">> & {
  customProperties?: { attributeId: string; value: string }[];
};

function present(text: string | undefined): string | undefined {
  return text === undefined || text.trim() === "" ? undefined : text;
}

const productPath = (id: string) => "/products/" + pathSegment(id);
const jsonBody = (method: string, body: unknown): RequestInit => ({ method, body: JSON.stringify(body) });

export const productsApi = {
  listProducts: (query: ProductListQuery = {}) =>
    apiJson<ListAnswer<Product>>(
      "/products" +
        buildQuery({
          search: present(query.search),
          category: present(query.category),
          type: present(query.type),
          lowStock: query.lowStock === true ? true : undefined,
          active: query.active,
          page: query.page,
          perPage: query.perPage,
        }),
    ),
  getProduct: (id: string) => apiJson<Product>(productPath(id)),
  listLowStockProducts: () => apiJson<Product[]>("/products/low-stock"),
  searchQuotableProducts: (search: string) => apiJson<Product[]>("/products/quotable" + buildQuery({ search: present(search) })),
  // A product created with its initial stock moves stock: the key makes a retry record it once.
  createProduct: (body: ProductBody, options: { idempotencyKey?: string } = {}) =>
    apiJson<Product>("/products", {
      ...jsonBody("POST", body),
      headers: options.idempotencyKey ? { "Idempotency-Key": options.idempotencyKey } : undefined,
    }),
  updateProduct: (id: string, body: ProductBody) => apiJson<Product>(productPath(id), jsonBody("PATCH", body)),
  addProductImage: (id: string, fileId: string) => apiJson<Product>(productPath(id) + "/images", jsonBody("POST", { fileId })),
  removeProductImage: (id: string, fileId: string) =>
    apiJson<Product>(productPath(id) + "/images/" + pathSegment(fileId), { method: "DELETE" }),
};

export const productItemsApi = {
  listProductItems: (productId: string, query: ProductItemListQuery = {}) =>
    apiJson<ListAnswer<ProductItem>>(productPath(productId) + "/items" + buildQuery({ status: query.status, page: query.page, perPage: query.perPage })),
  searchProductItems: (productId: string, q: string) => apiJson<ProductItem[]>(productPath(productId) + "/items/search" + buildQuery({ q })),
  updateProductItem: (productId: string, itemId: string, body: { attributeValues: { attributeId: string; value: string }[] }) =>
    apiJson<ProductItem>(productPath(productId) + "/items/" + pathSegment(itemId), jsonBody("PATCH", body)),
  convertToSerialized: (productId: string) => apiJson<unknown>(productPath(productId) + "/convert-to-serialized", { method: "POST" }),
  convertToAggregate: (productId: string) =>
    apiJson<unknown>(productPath(productId) + "/convert-to-aggregate", jsonBody("POST", { confirmed: true })),
};

const categoryPath = (id: string) => "/categories/" + pathSegment(id);

export const categoriesApi = {
  listCategories: (query: { search?: string; page?: number; perPage?: number } = {}) =>
    apiJson<ListAnswer<Category>>("/categories" + buildQuery({ search: present(query.search), page: query.page, perPage: query.perPage })),
  listCategoryNames: () => apiJson<string[]>("/categories/names"),
  createCategory: (body: CategoryBody) => apiJson<Category>("/categories", jsonBody("POST", body)),
  updateCategory: (id: string, body: CategoryBody) => apiJson<Category>(categoryPath(id), jsonBody("PATCH", body)),
  deleteCategory: (id: string) => apiJson<unknown>(categoryPath(id), { method: "DELETE" }),
};

const attributePath = (id: string) => "/product-attributes/" + pathSegment(id);

export const productAttributesApi = {
  listProductAttributes: (query: { scope?: AttributeScope; page?: number; perPage?: number } = {}) =>
    apiJson<ListAnswer<ProductAttribute>>("/product-attributes" + buildQuery({ scope: query.scope, page: query.page, perPage: query.perPage })),
  listApplicableAttributes: (category?: string, capturePoint?: CapturePoint) =>
    apiJson<ProductAttribute[]>("/product-attributes/applicable" + buildQuery({ category: present(category), capturePoint })),
  createProductAttribute: (body: ProductAttributeBody) => apiJson<ProductAttribute>("/product-attributes", jsonBody("POST", attributeBody(body))),
  updateProductAttribute: (id: string, body: ProductAttributeBody) => apiJson<ProductAttribute>(attributePath(id), jsonBody("PATCH", attributeBody(body))),
  deleteProductAttribute: (id: string) => apiJson<unknown>(attributePath(id), { method: "DELETE" }),
};

// categoryName travels only with scope "category".
function attributeBody(body: ProductAttributeBody): ProductAttributeBody {
  const { categoryName, ...rest } = body;
  return body.scope === "category" ? { ...rest, categoryName } : rest;
}

